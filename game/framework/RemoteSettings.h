// Settings the game may take from a document on a server: where that
// document is ("settings/remote", key "url"; empty ships the game without
// one) and the value it sets. The value lives here, below combat, so the
// logo's fetch writes it directly; PlayerCtrl::isChosen names the same int.
// The document is outside input: a bad one is refused, never half applied.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RemoteSettings {

// The watch-ad pre-set period of the video panels: 0 never ticks the
// box; n ticks it on every n-th opening (see the panels for negatives).
inline int32_t isChosen = 0;

// Tests only: the logo starts the fetch. The shipped game never does, so
// the period stays 0 for players.
inline bool fetchOnLogo = false;

// The address from "settings/remote"; empty (with a warning for a broken
// setting) when there is none.
std::string Endpoint();

// The document's "isChosen" as a 32-bit integer, or absent with the
// reason in *why.
std::optional<int32_t> ReadIsChosen(std::string_view document, std::string* why);

}  // namespace RemoteSettings
