// The gift codes the game accepts, read from "settings/giftcodes": for each
// code only a salted SHA-256 digest and the reward it pays, so neither the
// content nor the log holds a code in the clear. Owns the parsed list; the
// claim flags stay in the profile's string store under the typed code.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GiftCode {
    std::string digest;  // sha256(salt + code), lower-case hex
    std::string reward;  // "gold", "diamonds", "weapon", "gene_slot"
    int32_t value = 0;   // amount, weapon id or gene slot number (7, 8)
    std::string icon;    // pop-up sprite
    int32_t text = 0;    // pop-up text id (weapons and gene slots)
    int32_t ownedText = 0;  // notice when the reward is already owned
};

struct GiftCodes {
    static constexpr const char* kPath = "settings/giftcodes";

    std::string salt;
    size_t maxLength = 32;
    std::vector<GiftCode> codes;

    // Parses the document; absent with `error` naming the fault.
    static std::optional<GiftCodes> Parse(std::string_view json, std::string& error);
    // Loads kPath from the content folder.
    static std::optional<GiftCodes> Load(std::string& error);

    // The code whose digest matches `typed` exactly (no trimming: a blank is
    // part of what was typed), or null; too long an input matches nothing.
    const GiftCode* Match(std::string_view typed) const;
    std::string DigestOf(std::string_view typed) const;
};
