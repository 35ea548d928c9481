// Why the JSON library refuses a text, in the library's own words
// ("[json.exception.parse_error.101] parse error at line 1, column 5: ..."),
// found by a second parse that records the fault instead of throwing, so the
// reason is there in builds without exceptions too.
#pragma once
#include <string>
#include <string_view>

namespace engine::json {

// Empty when the text parses.
std::string ParseErrorText(std::string_view text);

}  // namespace engine::json
