// Local stand-in for a rewarded-video ad network: loads a "video" after a
// short wait, plays it for a few seconds of real time (the caller draws it
// from `Showing()`), lets the viewer skip it, and reports shown, reward,
// complete, skipped, close and error in the order a real network does,
// always later and on the main thread (KitQueue). KitSettings::video makes
// it fail, skip, err or report the close twice. Knows nothing of what a
// reward buys.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct VideoAdSlot {
    std::string codeId;
    bool deepLink = true;
    int imageWidth = 500;
    int imageHeight = 500;
    std::string userId;
    std::string mediaExtra;
    bool horizontal = true;
};

class VideoAd;

struct VideoAdLoadListener {
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(std::shared_ptr<VideoAd> ad, const std::map<std::string, std::string>& info)> onLoaded;
    std::function<void(std::shared_ptr<VideoAd> ad)> onCached;
};

struct VideoAdPlayListener {
    std::function<void()> onShown, onBarClick, onSkipped, onComplete, onClose, onError;
    std::function<void(bool valid, int rewardType, const std::string& extra)> onReward;
};

class VideoAd : public std::enable_shared_from_this<VideoAd> {
public:
    enum class State { Ready, Playing, Ended, Disposed };

    void SetPlayListener(VideoAdPlayListener l) { m_play = std::move(l); }
    // The "watch again" phase; a real network may call it after the close.
    void SetAgainListener(VideoAdPlayListener l) { m_again = std::move(l); }
    void SetDownloadListener(std::function<void(const std::string&)> l) { m_download = std::move(l); }

    // False when it is not ready, or another video is playing.
    bool Show();
    // The viewer's skip button: ends the video without a reward.
    void Skip();
    void Dispose();

    State state() const { return m_state; }
    float length() const { return m_length; }
    // Seconds left while playing, else 0.
    float remaining() const;

private:
    friend class VideoAdKit;
    void Finish();
    void Fail();

    State m_state = State::Ready;
    float m_length = 3;
    double m_start = 0;
    int m_play_id = 0;
    VideoAdPlayListener m_play, m_again;
    std::function<void(const std::string&)> m_download;
};

class VideoAdKit {
public:
    using InitCallback = std::function<void(bool ok, const std::string& message)>;

    static void Init(const std::string& appId, InitCallback done);
    static bool initialised();
    static void Load(const VideoAdSlot& slot, VideoAdLoadListener listener);
    // The video on screen, or null.
    static std::shared_ptr<VideoAd> Showing();
    // Counters for tests: loads asked for, videos shown.
    static int loads();
    static int shows();
    static void Reset();
};

}  // namespace engine
