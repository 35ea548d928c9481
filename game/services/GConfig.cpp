/*
 * Fills the static service identifiers from the settings resource. Load fetches the text and
 * LoadText parses it, copying a value out only after its form check passes. Both paths empty the
 * old values first, so a failed reload never leaves earlier identifiers in use. Code that needs an
 * identifier must run after Load.
 */
#include "game/services/GConfig.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonDepth.h"
#include "engine/resources/Resources.h"

std::string GConfig::brisko_identifier;
std::string GConfig::qvrt_yestra_appkey;
std::string GConfig::qvrt_yestra_channelId;
std::string GConfig::qvrt_brisko_zor_codeId;

namespace {

template <typename Pred>
bool Every(const std::string& s, size_t length, Pred ok) {
    if (s.size() != length) return false;
    // Read as unsigned char because the cctype tests are undefined for negative values, which
    // bytes above 127 can be in a plain char.
    for (unsigned char c : s)
        if (!ok(c)) return false;
    return true;
}

}  // namespace

bool GConfig::IsClientIdentifier(const std::string& s) {
    return Every(s, 18, [](unsigned char c) { return std::isalnum(c) != 0; });
}
bool GConfig::IsAppKey(const std::string& s) {
    return Every(s, 24, [](unsigned char c) { return std::isxdigit(c) != 0; });
}
bool GConfig::IsPlacementCode(const std::string& s) {
    return Every(s, 9, [](unsigned char c) { return std::isdigit(c) != 0; });
}

void GConfig::Clear() {
    brisko_identifier.clear();
    qvrt_yestra_appkey.clear();
    qvrt_yestra_channelId.clear();
    qvrt_brisko_zor_codeId.clear();
}

bool GConfig::LoadText(const std::string& text, const std::string& source) {
    Clear();
    // Depth is checked before parsing, so deeply nested text never reaches the recursive JSON
    // value. Parsing runs with exceptions off, and both kinds of failure come out as one discarded
    // value.
    nlohmann::json doc = engine::json::NestsDeeperThan(text) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                                              : nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(source + ": not a JSON object; services stay off");
        return false;
    }
    bool ok = true;
    // The value itself never reaches the log: these are the build's secrets.
    auto take = [&](const char* field, bool (*valid)(const std::string&), const char* form, std::string& out) {
        // The order of the tests matters: get<std::string> throws on a value that is not a string.
        // A failure clears ok but does not stop the remaining fields, so one run reports every bad
        // one.
        auto it = doc.find(field);
        if (it == doc.end() || !it->is_string() || !valid(it->get<std::string>())) {
            engine::Log::Error(source + ": \"" + field + "\" must be " + form + "; that service stays off");
            ok = false;
            return;
        }
        out = it->get<std::string>();
    };
    take("brisko_identifier", &IsClientIdentifier, "18 letters and digits", brisko_identifier);
    take("qvrt_yestra_appkey", &IsAppKey, "24 hexadecimal digits", qvrt_yestra_appkey);
    take("qvrt_brisko_zor_codeId", &IsPlacementCode, "9 decimal digits", qvrt_brisko_zor_codeId);
    auto ch = doc.find("qvrt_yestra_channelId");
    // The channel is optional: a missing or non-string value becomes "Brisko" without an error and
    // without changing the result. An empty string is kept as it is.
    qvrt_yestra_channelId = ch != doc.end() && ch->is_string() ? ch->get<std::string>() : "Brisko";
    return ok;
}

bool GConfig::Load() {
    auto text = engine::Resources::LoadText(settingsPath);
    if (!text) {
        Clear();
        engine::Log::Error(std::string(settingsPath) + ".json is missing; login, ads and analytics stay off");
        return false;
    }
    return LoadText(*text, std::string(settingsPath) + ".json");
}

bool AppTag::ismobile() {
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}
