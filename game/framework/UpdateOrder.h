// The per-frame order the game relies on: the frame dispatcher, then the
// hero's controller, then the central object loop, then everything else.
#pragma once

namespace UpdateOrder {
inline constexpr int FrameDispatcher = -300;
inline constexpr int PlayerController = -200;
inline constexpr int MonoBase = -100;
}  // namespace UpdateOrder
