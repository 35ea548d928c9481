// The seven-step sign-in calendar's rules: whether today's step is open, the
// collection with its optional video bonus, and what each reward kind grants.
// Static; the only state is the profile's SignInData and the last check's
// date. Never draws anything: SignInPanel shows the calendar.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/json/DateTime.h"

struct Daily;

struct SignInCore {
    // The date used by the last check (the player's local clock).
    static inline engine::DateTime nowDate;
    // Days added to today for the check; the debug panel sets 1.
    static inline int32_t testOffsetDay = 0;
    // The Daily row being collected.
    static inline const Daily* reward = nullptr;
    // The calendar's video toggle; nothing else reads it.
    static inline bool isToggleOn = true;

    // True when the calendar is finished or today's step was collected.
    // A clock set back before the last collection counts as today and moves
    // that collection to today, so the calendar opens again tomorrow.
    static bool IsTodaySignIn();
    static bool IsSignInRewardEnd();
    // Asks "video for a bonus, or collect?" for today's step; `callBack`
    // runs once the player's choice pays.
    static void ShowDoubleRewardNotice(std::function<void()> callBack);
    // Collects today's step, with the video bonus added when `bonus`.
    static void GetTodayReward(bool bonus);
    // Grants one reward kind and queues its pop-up entry; `step` (1..7) picks
    // the gene slot. False when there was nothing to give (already owned).
    static bool GrantReward(int32_t kind, int32_t quantity, int32_t step, int32_t languageId);

    static void Reset();

private:
    // Set while a collection waits for the player's answer: a second payout
    // of the same answer (a video reporting twice) finds it cleared.
    static inline bool s_pending = false;
};
