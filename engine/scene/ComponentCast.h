// Finds the T part of a component from its dynamic type. dynamic_cast walks
// the class graph comparing type names, far too slow for the lookups made
// every frame (layout, hit testing, batching, siblings), so the answer is
// worked out once per (component class, T) and kept in a table indexed by
// the class's number: for one most-derived class the T part always sits at
// the same offset, or is never there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX, kAbsent = PTRDIFF_MIN;
        static std::vector<std::ptrdiff_t> offsets;  // by component class number
        if (!c) return nullptr;
        const size_t type = size_t(c->typeIndex());
        if (type >= offsets.size()) offsets.resize(type + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[type];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kAbsent;
        }
        if (offset == kAbsent) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
