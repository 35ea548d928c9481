#include "engine/kits/KitQueue.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"

namespace engine::KitQueue {
namespace {

struct Item {
    double due;
    uint64_t order;
    std::function<void()> fn;
};

std::mutex g_lock;
std::vector<Item> g_items;
double g_clock = 0;
uint64_t g_order = 0;
bool g_attached = false;

}  // namespace

void Post(float delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> hold(g_lock);
    // Something posted with no delay still waits for a pump: a kit's answer
    // never arrives inside the call that asked for it.
    const double due = g_clock + (delaySeconds > 0 ? double(delaySeconds) : 0.0) + 1e-9;
    g_items.push_back({due, g_order++, std::move(fn)});
}

void Pump(float realSeconds) {
    std::vector<Item> due;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_clock += realSeconds > 0 ? double(realSeconds) : 0.0;
        for (size_t i = 0; i < g_items.size();) {
            if (g_items[i].due <= g_clock) {
                due.push_back(std::move(g_items[i]));
                g_items.erase(g_items.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Run outside the lock: an answer may post the next request.
    for (Item& it : due) it.fn();
}

void Attach() {
    if (g_attached) return;
    g_attached = true;
    Engine::AddSystem(Stage::Input, [] { Pump(Time::unscaledDeltaTime); });
}

size_t Pending() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_items.size();
}

double Now() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_clock;
}

void Clear() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_items.clear();
}

}  // namespace engine::KitQueue
