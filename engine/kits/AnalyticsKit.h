// Local stand-in for an analytics service: every call is a log line and
// nothing leaves the machine. The application key is never logged in the
// clear. Counts events so tests can see what was sent.
#pragma once
#include <string>

namespace engine {

class AnalyticsKit {
public:
    static AnalyticsKit& Instance();

    void Start(const std::string& appKey, const std::string& channelId);
    void SetLogEnabled(bool on) { m_log = on; }
    void Event(const std::string& name);
    void LevelStart(const std::string& level);
    void LevelFinish(const std::string& level);

    bool started() const { return m_started; }
    int events() const { return m_events; }
    void Reset();

private:
    bool m_started = false;
    bool m_log = true;
    int m_events = 0;
};

}  // namespace engine
