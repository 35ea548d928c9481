// The state snapshot scripts check and --dump writes. Sections belonging to
// subsystems that are not built in keep their neutral values; subsystems
// fill theirs through the providers.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct Snapshot {
    using Provider = std::function<void(nlohmann::json&)>;
    // Each provider may overwrite fields of the snapshot it is handed, in
    // the top-level sections it names ("run", "profile", ...): a check that
    // reads one section runs only the providers named for it.
    // `file` and `line` say where it was added (the web build's library has
    // no std::source_location).
    static void AddProvider(std::initializer_list<std::string_view> sections, Provider provider,
                            const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // The whole snapshot.
    static nlohmann::json Take();
    // Only the top-level `section` (an object holding that one key, or none
    // when nothing writes it), equal to that section of the whole snapshot.
    // Empty: the whole snapshot.
    static nlohmann::json Take(std::string_view section);
    // Providers that wrote a top-level section they were not named for, one
    // line each with where the provider was added; empty when all keep to
    // their sections.
    static std::vector<std::string> StrayWrites();
};
