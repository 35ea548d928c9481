/*
 * Turns the gift-code settings into a checked list and looks typed text up in it. Load reads the
 * text and hands it to Parse, which gives up on the whole document at the first bad field and
 * names that field in the error. A returned list therefore has a salt, a non-zero length limit and
 * well-formed rows, and Match relies on this when it hashes the input and compares digests.
 */
#include "game/meta/GiftCodes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Digest.h"
#include "engine/resources/Resources.h"

namespace {
bool KnownReward(const std::string& r) { return r == "gold" || r == "diamonds" || r == "weapon" || r == "gene_slot"; }

bool IsHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::optional<GiftCodes> GiftCodes::Parse(std::string_view text, std::string& error) {
    const std::string where = std::string(kPath) + ".json: ";
    // With exceptions turned off, a syntax error gives a discarded value, which fails the object
    // test below like any other non-object.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = where + "not a JSON object";
        return std::nullopt;
    }
    GiftCodes out;
    if (!doc.contains("salt") || !doc["salt"].is_string() || doc["salt"].get<std::string>().empty()) {
        error = where + "\"salt\" is missing or empty";
        return std::nullopt;
    }
    out.salt = doc["salt"].get<std::string>();
    // Optional: without the key the default of 32 from the struct stays. A negative or fractional
    // number is not unsigned to the parser and is refused.
    if (doc.contains("maxLength")) {
        if (!doc["maxLength"].is_number_unsigned() || doc["maxLength"].get<size_t>() == 0) {
            error = where + "\"maxLength\" must be a positive number";
            return std::nullopt;
        }
        out.maxLength = doc["maxLength"].get<size_t>();
    }
    if (!doc.contains("codes") || !doc["codes"].is_array()) {
        error = where + "\"codes\" is missing or not a list";
        return std::nullopt;
    }
    for (size_t i = 0; i < doc["codes"].size(); ++i) {
        const nlohmann::json& c = doc["codes"][i];
        const std::string row = where + "codes[" + std::to_string(i) + "]: ";
        if (!c.is_object()) {
            error = row + "not an object";
            return std::nullopt;
        }
        GiftCode g;
        g.digest = c.value("digest", "");
        g.reward = c.value("reward", "");
        if (!IsHexDigest(g.digest)) {
            error = row + "\"digest\" must be 64 lower-case hexadecimal digits";
            return std::nullopt;
        }
        if (!KnownReward(g.reward)) {
            error = row + "unknown \"reward\" \"" + g.reward + "\"";
            return std::nullopt;
        }
        if (!c.contains("value") || !c["value"].is_number_integer()) {
            error = row + "\"value\" is missing or not a whole number";
            return std::nullopt;
        }
        g.value = c["value"].get<int32_t>();
        // GiftPanel turns this number into the list index value - 1, so 7 and 8 become 6 and 7.
        if (g.reward == "gene_slot" && g.value != 7 && g.value != 8) {
            error = row + "a gene slot reward opens slot 7 or 8";
            return std::nullopt;
        }
        g.icon = c.value("icon", "");
        g.text = c.value("text", 0);
        g.ownedText = c.value("ownedText", 0);
        out.codes.push_back(std::move(g));
    }
    return out;
}

std::optional<GiftCodes> GiftCodes::Load(std::string& error) {
    auto text = engine::Resources::LoadText(kPath);
    if (!text) {
        error = std::string(kPath) + ".json: missing";
        return std::nullopt;
    }
    return Parse(*text, error);
}

// The salt comes first and the typed bytes follow with no separator, so the digests in the
// settings must be made the same way.
std::string GiftCodes::DigestOf(std::string_view typed) const {
    return engine::Digest::Sha256Hex(salt + std::string(typed));
}

const GiftCode* GiftCodes::Match(std::string_view typed) const {
    // The limit counts bytes, so a three-byte UTF-8 character uses three of them.
    if (typed.empty() || typed.size() > maxLength) return nullptr;
    const std::string d = DigestOf(typed);
    // The first row wins if two share a digest. The comparison stands left of the !hit test
    // because the other order would skip it once a hit is found.
    const GiftCode* hit = nullptr;
    // Every digest is compared, so the time taken says nothing about which.
    for (const GiftCode& c : codes)
        if (engine::Digest::ConstantTimeEquals(d, c.digest) && !hit) hit = &c;
    return hit;
}
