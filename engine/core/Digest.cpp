/*
 * Turns text into a hexadecimal SHA-256 string and compares two strings without stopping at the
 * first difference.
 */
#include "engine/core/Digest.h"

#include <sha2.h>

#include <cstdint>

namespace engine::Digest {

std::string Sha256Hex(std::string_view text) {
    SHA2_CTX ctx;
    uint8_t md[SHA256_DIGEST_LENGTH];
    SHA256Init(&ctx);
    SHA256Update(&ctx, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    SHA256Final(md, &ctx);
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(2 * SHA256_DIGEST_LENGTH);
    for (uint8_t b : md) {
        // High half first, so the byte 0xAF becomes "af" and the text order matches the byte
        // order.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Every byte is looked at, wherever the first difference is.
    volatile unsigned char diff = 0;
    // Differing bits pile up in diff and are never cleared; volatile keeps the compiler from
    // ending the loop early.
    for (size_t i = 0; i < a.size(); ++i)
        diff = diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return diff == 0;
}

}  // namespace engine::Digest
