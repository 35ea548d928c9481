// The state snapshot scripts check and --dump writes. Sections belonging to
// subsystems that are not built in keep their neutral values; subsystems
// fill theirs through the providers.
#pragma once
#include <functional>

#include <nlohmann/json.hpp>

struct Snapshot {
    // Each provider may overwrite fields of the snapshot it is handed.
    static void AddProvider(std::function<void(nlohmann::json&)> provider);
    static nlohmann::json Take();
};
