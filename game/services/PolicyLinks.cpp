/*
 * Looks up one string by its key in a JSON text resource, with an empty string as the answer for
 * every failure.
 */
#include "game/services/PolicyLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

std::string PolicyLinks::Get(const char* key) {
    auto text = engine::Resources::LoadText(kPath);
    if (!text) return {};
    // The false argument turns parse exceptions off: malformed text gives a discarded value, which
    // fails is_object() and ends in the warning below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_string()) {
        engine::Log::Warning(std::string(kPath) + ".json: \"" + key + "\" is missing or not text");
        return {};
    }
    return doc[key].get<std::string>();
}
