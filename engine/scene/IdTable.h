// Live objects by id: open addressing with linear probing in one flat
// array, so a lookup (every ObjectRef::Get) is a multiply and a probe or
// two, with no node to chase. Id 0 means an empty slot. Removal shifts the
// probe run back, so there are no tombstones and lookups stay short.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class IdTable {
public:
    T* Find(uint32_t id) const {
        if (id == 0 || m_slots.empty()) return nullptr;
        for (size_t i = Home(id);; i = Next(i)) {
            const Slot& s = m_slots[i];
            if (s.id == id) return s.value;
            if (s.id == 0) return nullptr;
        }
    }

    // Ids are unique: the caller never inserts one that is present.
    void Insert(uint32_t id, T* value) {
        if ((m_count + 1) * 4 > m_slots.size() * 3) Grow();
        size_t i = Home(id);
        while (m_slots[i].id != 0) i = Next(i);
        m_slots[i] = {id, value};
        ++m_count;
    }

    void Erase(uint32_t id) {
        if (id == 0 || m_slots.empty()) return;
        size_t hole = Home(id);
        while (m_slots[hole].id != id) {
            if (m_slots[hole].id == 0) return;
            hole = Next(hole);
        }
        // Pull later members of the run into the hole when their home does
        // not lie (cyclically) between the hole and where they sit.
        for (size_t i = Next(hole); m_slots[i].id != 0; i = Next(i)) {
            const size_t home = Home(m_slots[i].id);
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (stays) continue;
            m_slots[hole] = m_slots[i];
            hole = i;
        }
        m_slots[hole] = {};
        --m_count;
    }

    void Clear() {
        m_slots.assign(m_slots.size(), Slot{});
        m_count = 0;
    }
    size_t size() const { return m_count; }

private:
    struct Slot {
        uint32_t id = 0;
        T* value = nullptr;
    };
    size_t Home(uint32_t id) const { return size_t((uint64_t(id) * 0x9E3779B97F4A7C15ull) >> m_shift); }
    size_t Next(size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        const size_t size = old.empty() ? 64 : old.size() * 2;
        m_slots.assign(size, Slot{});
        m_shift = 64;
        for (size_t s = size; s > 1; s >>= 1) --m_shift;
        m_count = 0;
        for (const Slot& s : old)
            if (s.id != 0) Insert(s.id, s.value);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    int m_shift = 64;
};

}  // namespace engine
