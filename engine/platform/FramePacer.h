// Keeps the GL driver at most one frame behind the frames we submit.
//
// A window's swap throttles the game to the display; an offscreen frame
// buffer has no swap, only a flush, so nothing stops the game queuing frame
// after frame while the driver still draws the old ones. A tiling software
// rasteriser keeps each queued frame's binned geometry until it is drawn, so
// memory then grows with how far the game runs ahead. Present() fences each
// frame and first waits for the previous frame's fence: frame N draws while
// frame N+1 is built, and no more.
#pragma once

namespace engine {

class FramePacer {
public:
    FramePacer() = default;
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Call where a frame is handed to the driver; needs a current context.
    void Present();
    // Drops the fence (before the context goes away).
    void Reset();
    // Frames handed over and not yet known to be drawn (0 or 1).
    int framesInFlight() const { return m_previous ? 1 : 0; }

private:
    void* m_previous = nullptr;  // GLsync of the frame before
};

}  // namespace engine
