// Where a line of text may wrap. Chinese wraps between any two characters,
// Latin words only at spaces (or after a hyphen), and closing punctuation
// never starts a line nor an opening bracket ends one. Pure functions.
#pragma once

namespace engine::LineBreak {

bool IsSpace(char32_t c);       // breakable blank that hangs at a line end
bool IsCjk(char32_t c);         // ideographs, kana, hangul, full-width forms
bool IsClosing(char32_t c);     // must not start a line
bool IsOpening(char32_t c);     // must not end a line
bool IsNewline(char32_t c);

// True if a wrap may fall between `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine::LineBreak
