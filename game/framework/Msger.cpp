/*
 * Keeps two tables from event name to handler list, one for handlers without a value and one for
 * those with. Adding or removing builds a new list and swaps it in under the lock, leaving the old
 * one untouched for any broadcast still walking it.
 */
#include "game/framework/Msger.h"

Msger::Table<Msger::Action> Msger::s_eventnullTable;
Msger::Table<Msger::ValueAction> Msger::s_eventTable;
std::mutex Msger::s_lock;

template <typename Fn>
void Msger::Add(Table<Fn>& table, std::string_view name, MsgHandlerKey key, Fn fn) {
    // Covers both the copy and the swap; otherwise two writers could start from the same list and
    // one change would be lost.
    std::lock_guard lock(s_lock);
    auto it = table.find(name);
    auto next = std::make_shared<std::vector<Entry<Fn>>>();
    if (it != table.end()) *next = *it->second;
    // Duplicates are kept: a handler added twice is called twice and needs two removals.
    next->push_back({key, std::move(fn)});
    if (it != table.end())
        it->second = std::move(next);
    else
        table.emplace(std::string(name), std::move(next));
}

template <typename Fn>
void Msger::Remove(Table<Fn>& table, std::string_view name, MsgHandlerKey key) {
    std::lock_guard lock(s_lock);
    auto it = table.find(name);
    if (it == table.end()) return;
    const auto& cur = *it->second;
    // Searches from the back, so of equal handlers the latest goes first; with A, B, A the result
    // is A, B.
    for (size_t i = cur.size(); i-- > 0;) {
        if (!(cur[i].key == key)) continue;
        auto next = std::make_shared<std::vector<Entry<Fn>>>(cur);
        next->erase(next->begin() + long(i));
        if (next->empty())
            table.erase(it);
        else
            it->second = std::move(next);
        return;
    }
}

void Msger::AddNull(std::string_view e, MsgHandlerKey key, Action fn) { Add(s_eventnullTable, e, key, std::move(fn)); }
void Msger::RemoveNull(std::string_view e, MsgHandlerKey key) { Remove(s_eventnullTable, e, key); }
void Msger::AddValue(std::string_view e, MsgHandlerKey key, ValueAction fn) { Add(s_eventTable, e, key, std::move(fn)); }
void Msger::RemoveValue(std::string_view e, MsgHandlerKey key) { Remove(s_eventTable, e, key); }

void Msger::Broadcast(std::string_view eventType) {
    List<Action> list;
    // The shared pointer keeps this list alive to the end of the loop, so a handler removed during
    // the broadcast is still called in it.
    if (auto it = s_eventnullTable.find(eventType); it != s_eventnullTable.end()) list = it->second;
    if (!list) return;
    for (const auto& e : *list) e.fn();
}

void Msger::Broadcast(std::string_view eventType, const std::any& value) {
    List<ValueAction> list;
    if (auto it = s_eventTable.find(eventType); it != s_eventTable.end()) list = it->second;
    if (!list) return;
    for (const auto& e : *list) e.fn(value);
}

// True for either kind of handler, so it does not tell which Broadcast overload would reach one.
bool Msger::HasListeners(std::string_view eventType) { return ListenerCount(eventType) > 0; }

size_t Msger::ListenerCount(std::string_view eventType) {
    size_t n = 0;
    if (auto it = s_eventnullTable.find(eventType); it != s_eventnullTable.end()) n += it->second->size();
    if (auto it = s_eventTable.find(eventType); it != s_eventTable.end()) n += it->second->size();
    return n;
}

void Msger::Clear() {
    std::lock_guard lock(s_lock);
    s_eventnullTable.clear();
    s_eventTable.clear();
}
