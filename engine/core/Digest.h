// One-way digests of short texts (libmd's SHA-256), for comparing a typed
// secret against a stored digest without keeping the secret itself.
// Stateless; never logs its input.
#pragma once
#include <string>
#include <string_view>

namespace engine::Digest {
// Lower-case hexadecimal SHA-256 of `text` (64 characters).
std::string Sha256Hex(std::string_view text);
// Equal-length strings compared in time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);
}  // namespace engine::Digest
