// The policy page addresses from "settings/links" (privacy policy, user
// agreement, SDK list, permissions, collected data). Read on each call so
// an edited file is seen; a missing entry reads empty with one warning.
#pragma once
#include <string>

namespace PolicyLinks {
inline constexpr const char* kPath = "settings/links";
std::string Get(const char* key);
}  // namespace PolicyLinks
