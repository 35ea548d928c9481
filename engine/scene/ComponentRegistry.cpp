/*
 * Keeps one process-wide table from type name to factory, plus a counter that moves on each
 * registration so that cached lookups can be refreshed.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace engine::ComponentRegistry {
namespace {
std::map<std::string, Factory, std::less<>>& Factories() {
    static std::map<std::string, Factory, std::less<>> factories;
    return factories;
}
uint64_t g_generation = 0;
}  // namespace

void Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(typeName)] = factory;
    ++g_generation;
}

uint64_t Generation() { return g_generation; }

Factory Find(std::string_view typeName) {
    auto& f = Factories();
    auto it = f.find(typeName);
    return it == f.end() ? nullptr : it->second;
}

}  // namespace engine::ComponentRegistry
