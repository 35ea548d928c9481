/*
 * Reads the address of the settings document from a resource, and reads the one value out of a
 * document's text. Nothing here fetches the document or stores the value; both are left to the
 * caller.
 */
#include "game/framework/RemoteSettings.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/json/JsonMapper.h"
#include "engine/resources/Resources.h"

namespace RemoteSettings {
namespace {

// The panels take the period's absolute value, which the lowest int has not.
constexpr int64_t kLow = -int64_t(std::numeric_limits<int32_t>::max());
constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();

bool IsPeriod(const nlohmann::json& v) {
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // int64_t would become -1 and pass. 2147483647 is accepted, 2147483648 is not, and 1.0 is
    // refused because it is stored as a float.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(kHigh);
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    return n >= kLow && n <= kHigh;
}

}  // namespace

std::string Endpoint() {
    constexpr const char* kFile = "settings/remote.json";
    // A missing file is a normal setup, so it gives no warning, unlike a broken one.
    if (!engine::Resources::Exists("settings/remote", ".json")) return "";
    const auto text = engine::Resources::LoadText("settings/remote");
    std::string error;
    const auto doc = text ? engine::json::ParseUnorderedTree(*text, &error) : std::nullopt;
    if (!doc || !doc->is_object()) {
        engine::Log::Warning(std::string(kFile) + ": not a JSON object" + (error.empty() ? "" : " (" + error + ")") +
                             "; no remote settings");
        return "";
    }
    const auto it = doc->find("url");
    if (it == doc->end()) return "";
    if (!it->is_string()) {
        engine::Log::Warning(std::string(kFile) + ": \"url\" must be text; no remote settings");
        return "";
    }
    return it->get<std::string>();
}

// `why` must not be null. It is written only on failure and keeps its old content on success.
std::optional<int32_t> ReadIsChosen(std::string_view document, std::string* why) {
    std::string error;
    const auto doc = engine::json::ParseUnorderedTree(document, &error);
    if (!doc) {
        *why = "not JSON (" + error + ")";
        return std::nullopt;
    }
    if (!doc->is_object()) {
        *why = "not a JSON object";
        return std::nullopt;
    }
    const auto it = doc->find("isChosen");
    if (it == doc->end()) {
        *why = "no \"isChosen\"";
        return std::nullopt;
    }
    if (!IsPeriod(*it)) {
        *why = "\"isChosen\" is not a whole number from " + std::to_string(kLow) + " to " + std::to_string(kHigh) +
               ": " + it->dump();
        return std::nullopt;
    }
    // IsPeriod has already limited the range, so the narrowing loses nothing.
    return int32_t(it->get<int64_t>());
}

}  // namespace RemoteSettings
