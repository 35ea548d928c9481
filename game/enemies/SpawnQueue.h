// The pool indices of enemies waiting to be placed, first in first out.
// One block of room, reserved when a level starts and kept: a deque would
// take and free a block every so many spawns in the middle of a fight.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class SpawnQueue {
public:
    bool empty() const { return m_head == m_items.size(); }
    size_t size() const { return m_items.size() - m_head; }
    size_t capacity() const { return m_items.capacity(); }
    int32_t front() const { return m_items[m_head]; }

    void push_back(int32_t index) {
        // Full: slide the waiting ones down over the placed ones before growing.
        if (m_head > 0 && m_items.size() == m_items.capacity()) Compact();
        m_items.push_back(index);
    }
    void pop_front() {
        if (++m_head == m_items.size()) clear();
    }
    void clear() {
        m_items.clear();
        m_head = 0;
    }
    // Room for `count` waiting at once; never shrinks.
    void reserve(size_t count) { m_items.reserve(count); }

private:
    void Compact() {
        m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_head));
        m_head = 0;
    }

    std::vector<int32_t> m_items;
    size_t m_head = 0;
};
