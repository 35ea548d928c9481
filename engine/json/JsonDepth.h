// How deeply JSON text nests, found by a plain scan before any parser sees
// it. The parsers, printers and comparers of the JSON library recurse, so text
// from outside (saves, tables, scripts, settings) that nests deeper than
// kMaxNesting is refused as a whole instead of being walked.
#pragma once
#include <string>
#include <string_view>

namespace engine::json {

// Deeper than any record, table or script value the game writes.
inline constexpr int kMaxNesting = 64;

// True when brackets outside strings nest deeper than `limit`.
bool NestsDeeperThan(std::string_view text, int limit = kMaxNesting);

// The fault line for such text.
std::string TooDeepMessage();

}  // namespace engine::json
