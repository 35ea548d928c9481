// Size of the surface the game draws into, in pixels. The window keeps it
// current; headless runs and tests set it by hand. Holds two integers and
// never touches SDL or GL.
#pragma once

namespace engine::Screen {
int Width();
int Height();
void SetSize(int width, int height);
}  // namespace engine::Screen
