/*
 * Turns analytics calls into a counter and log lines on one shared object. The event calls count
 * whether or not Start has run, and the log switch silences their lines without stopping the
 * count.
 */
#include "engine/kits/AnalyticsKit.h"

#include "engine/core/Log.h"
#include "engine/kits/KitSettings.h"

namespace engine {

AnalyticsKit& AnalyticsKit::Instance() {
    static AnalyticsKit kit;
    return kit;
}

void AnalyticsKit::Start(const std::string& appKey, const std::string& channelId) {
    m_started = true;
    // Written even when event logging is switched off.
    Log::Info("analytics kit: started with key " + MaskSecret(appKey) + " on channel " + MaskSecret(channelId));
}

void AnalyticsKit::Event(const std::string& name) {
    ++m_events;
    if (m_log) Log::Info("analytics kit: event " + name);
}

void AnalyticsKit::LevelStart(const std::string& level) {
    ++m_events;
    if (m_log) Log::Info("analytics kit: level started " + level);
}

void AnalyticsKit::LevelFinish(const std::string& level) {
    ++m_events;
    if (m_log) Log::Info("analytics kit: level finished " + level);
}

void AnalyticsKit::Reset() {
    m_started = false;
    // Logging returns to its default of on.
    m_log = true;
    m_events = 0;
}

}  // namespace engine
