/*
 * Keeps the last size set, raised to at least 1 each way, so dividing by either stays defined.
 */
#include "engine/platform/Screen.h"

namespace engine::Screen {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Width() { return g_width; }
int Height() { return g_height; }
void SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
}  // namespace engine::Screen
