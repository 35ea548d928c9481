/*
 * Models a video as a small state machine driven by timed callbacks. Load makes a Ready video and
 * hands it to the listener, Show moves it to Playing and queues one ending chosen by the settings,
 * and that ending or the viewer's skip moves it to Ended. Steps queued by Show keep the video
 * alive and check its play number and state first, so a stale step does nothing.
 */
#include "engine/kits/VideoAdKit.h"

#include "engine/core/Log.h"
#include "engine/kits/KitQueue.h"
#include "engine/kits/KitSettings.h"

namespace engine {
namespace {

bool g_initialised = false;
// Weak, so this record alone does not keep a video alive.
std::weak_ptr<VideoAd> g_showing;
int g_loads = 0;
int g_shows = 0;
int g_playIds = 0;

constexpr float kCloseSeconds = 0.1f;

}  // namespace

float VideoAd::remaining() const {
    if (m_state != State::Playing) return 0;
    // With a start at 10, a length of 3 and the clock at 11.2, 1.8 seconds are left; a late pump
    // is clamped to zero.
    const double left = m_start + double(m_length) - KitQueue::Now();
    return left > 0 ? float(left) : 0.0f;
}

bool VideoAd::Show() {
    if (m_state != State::Ready) return false;
    if (auto other = g_showing.lock(); other && other->m_state == State::Playing) return false;
    m_state = State::Playing;
    m_start = KitQueue::Now();
    m_play_id = ++g_playIds;
    ++g_shows;
    g_showing = weak_from_this();
    // Needs a video owned by a shared pointer, as Load creates it.
    auto self = shared_from_this();
    const int id = m_play_id;
    const KitSettings& s = KitSettings::Current();
    KitQueue::Post(0, [self, id] {
        if (self->m_play_id == id && self->m_state == State::Playing && self->m_play.onShown) self->m_play.onShown();
    });
    // The ending is chosen here, so changing the mode during play does not move it. A 3 second
    // video fails or skips itself at 1.5 seconds.
    switch (s.video) {
        case VideoMode::PlayError:
            KitQueue::Post(m_length / 2, [self, id] {
                if (self->m_play_id == id && self->m_state == State::Playing) self->Fail();
            });
            break;
        case VideoMode::Skip:
            KitQueue::Post(m_length / 2, [self, id] {
                if (self->m_play_id == id && self->m_state == State::Playing) self->Skip();
            });
            break;
        default:
            KitQueue::Post(m_length, [self, id] {
                if (self->m_play_id == id && self->m_state == State::Playing) self->Finish();
            });
            break;
    }
    return true;
}

void VideoAd::Finish() {
    // The state changes before the callbacks run, so a listener that starts another video is not
    // blocked by this one.
    m_state = State::Ended;
    if (m_play.onComplete) m_play.onComplete();
    if (m_play.onReward) m_play.onReward(true, 0, "");
    // The close goes to the listener the video had when it ended: a caller
    // that disposes the video on the first close still hears a second one.
    const auto onClose = m_play.onClose;
    // Read at the end of play, unlike the ending itself. Two closes arrive 0.1 and 0.2 seconds
    // later.
    const int closes = KitSettings::Current().video == VideoMode::DoubleClose ? 2 : 1;
    for (int i = 0; i < closes; ++i)
        KitQueue::Post(kCloseSeconds * float(i + 1), [onClose] {
            if (onClose) onClose();
        });
}

void VideoAd::Fail() {
    m_state = State::Ended;
    if (m_play.onError) m_play.onError();
}

void VideoAd::Skip() {
    if (m_state != State::Playing) return;
    m_state = State::Ended;
    // Copies are queued, so both notices reach the listener held at the moment of the skip.
    const auto onSkipped = m_play.onSkipped;
    const auto onClose = m_play.onClose;
    KitQueue::Post(0, [onSkipped] {
        if (onSkipped) onSkipped();
    });
    KitQueue::Post(kCloseSeconds, [onClose] {
        if (onClose) onClose();
    });
}

void VideoAd::Dispose() {
    // A disposed video reports nothing more, whatever is still queued for it.
    m_state = State::Disposed;
    // Play numbers start at 1, so zero matches no queued step.
    m_play_id = 0;
    m_play = {};
    m_again = {};
    m_download = nullptr;
}

void VideoAdKit::Init(const std::string& appId, InitCallback done) {
    KitQueue::Post(0.2f, [appId, done] {
        // Set on delivery, so a Load made right after Init still gets code 40001.
        g_initialised = true;
        if (done) done(true, "stand-in video network ready");
    });
}

bool VideoAdKit::initialised() { return g_initialised; }

void VideoAdKit::Load(const VideoAdSlot& slot, VideoAdLoadListener listener) {
    ++g_loads;
    const KitSettings& s = KitSettings::Current();
    if (!g_initialised || slot.codeId.empty() || s.video == VideoMode::LoadFail) {
        // The code and the message test the same conditions in the same order, which keeps them in
        // agreement.
        const int code = !g_initialised ? 40001 : slot.codeId.empty() ? 40002 : 20001;
        const std::string why = !g_initialised      ? "network not initialised"
                                : slot.codeId.empty() ? "no placement"
                                                      : "no video to show (stand-in set to fail)";
        KitQueue::Post(s.loadSeconds, [listener, code, why] {
            if (listener.onError) listener.onError(code, why);
        });
        return;
    }
    auto ad = std::make_shared<VideoAd>();
    // The length is fixed at load; later changes affect later videos only.
    ad->m_length = s.videoSeconds;
    KitQueue::Post(s.loadSeconds, [listener, ad] {
        if (listener.onLoaded)
            listener.onLoaded(ad, {{"expireTimestamp", "0"}, {"materialMetaIsFromPreload", "false"}});
    });
    KitQueue::Post(s.loadSeconds + 0.05f, [listener, ad] {
        // Dropped if the video was shown or disposed in the 0.05 seconds since it loaded.
        if (ad->state() == VideoAd::State::Ready && listener.onCached) listener.onCached(ad);
    });
}

std::shared_ptr<VideoAd> VideoAdKit::Showing() {
    auto ad = g_showing.lock();
    // An ended video may still be held by its owner, so the state is checked too.
    return ad && ad->state() == VideoAd::State::Playing ? ad : nullptr;
}

int VideoAdKit::loads() { return g_loads; }
int VideoAdKit::shows() { return g_shows; }

void VideoAdKit::Reset() {
    g_initialised = false;
    g_showing.reset();
    // Play numbers keep counting across a reset.
    g_loads = g_shows = 0;
}

}  // namespace engine
