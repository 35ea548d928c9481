// Maps the component type names used in template and scene files to
// factories. Each module registers its components from one explicit
// function (static initialisers in static libraries would be dropped).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine::ComponentRegistry {

using Factory = std::unique_ptr<Component> (*)();

void Register(std::string typeName, Factory factory);
// Null for an unknown type name.
Factory Find(std::string_view typeName);
// Changes whenever a type is registered (templates that looked types up
// look again).
uint64_t Generation();

template <typename T>
void Register(std::string typeName) {
    Register(std::move(typeName), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
}

}  // namespace engine::ComponentRegistry
