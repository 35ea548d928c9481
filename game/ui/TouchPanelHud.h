// Registers the touch controls as the "TouchPanel" panel, so showing the
// panel starts their per-frame step and closing it stops it.
#pragma once

void RegisterTouchPanelHud();
