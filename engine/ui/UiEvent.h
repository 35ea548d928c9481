// A list of callbacks a widget fires (click, value changed). Listeners can
// add or remove listeners, themselves included, while it fires.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) {
        m_list.push_back({++m_next, std::move(fn)});
        return m_next;
    }
    void RemoveListener(int id) {
        for (auto it = m_list.begin(); it != m_list.end(); ++it)
            if (it->first == id) {
                m_list.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { m_list.clear(); }
    size_t listenerCount() const { return m_list.size(); }
    void Invoke(Args... args) {
        if (m_list.empty()) return;
        const auto snapshot = m_list;  // rare (a tap), so the copy is fine
        for (const auto& entry : snapshot)
            if (entry.second) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> m_list;
    int m_next = 0;
};

}  // namespace engine
