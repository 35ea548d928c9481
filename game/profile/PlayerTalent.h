// The talent bonuses of a run, summed from the profile's talent slots when
// the run starts. Plain sums; reads the Talent table, writes nothing.
#pragma once

struct TalentData;

struct PlayerTalent {
    float MoveSpeedTalent = 0;
    float AtkRangeTalent = 0;
    float HpTalent = 0;
    float AtkTalent = 0;
    float AngerTalent = 0;
    float RepelTalent = 0;
    float CritTalent = 0;
    float SkillTalent = 0;
    float ExpTalent = 0;
    float RogueTalent = 0;

    // From UserData::instance's talent slots (all 0 without a profile).
    static PlayerTalent Init();
    static PlayerTalent From(const TalentData& talents);
};
