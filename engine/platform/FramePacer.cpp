#include "engine/platform/FramePacer.h"

#include <cstdint>

#include "engine/platform/GL.h"

namespace engine {
namespace {
GLsync AsSync(void* s) { return static_cast<GLsync>(s); }
// Long enough for any real frame; a lost fence must not hang the game.
constexpr uint64_t kWaitNs = 1'000'000'000;
}  // namespace

FramePacer::~FramePacer() { Reset(); }

void FramePacer::Reset() {
    if (m_previous) glDeleteSync(AsSync(m_previous));
    m_previous = nullptr;
}

void FramePacer::Present() {
    if (m_previous) {
        glClientWaitSync(AsSync(m_previous), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs);
        Reset();
    }
    // The fence's flush hands this frame to the driver.
    m_previous = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

}  // namespace engine
