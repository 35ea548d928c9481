/*
 * Gives the name for a sound number by indexing a fixed table, and an empty view for a number
 * outside it. The table is constexpr, so it is ready before any static object's constructor runs
 * and nothing has to be set up first.
 */
#include "game/audio/SoundEnum.h"

namespace {
// Position is the number: system_button is 0, voice_beshot_E1 19, voice_dead_E1 41 and
// voice_attack_E1 62, the same block starts GameSound adds enemy ids to. A name inserted in the
// middle shifts all later ones off their numbers. Numbered series are not always contiguous:
// system_fight3 is 4 but system_fight4 is 91, so a number can't be worked out from its suffix. Too
// many names for kSoundEnumCount will not compile, but too few do, and leave empty views at the
// end.
constexpr std::string_view kNames[kSoundEnumCount] = {
    "system_button", "system_main", "system_fight1", "system_fight2", "system_fight3", "system_BOSScome",
    "system_BOSS1", "system_BOSS2", "system_BOSS3", "system_nextwave", "voice_rifle", "voice_reload_rifle1",
    "voice_reload_rifle2", "voice_shotgun", "voice_reload_shotgun1", "voice_reload_shotgun2", "voice_laser",
    "voice_reload_laser1", "voice_reload_laser2", "voice_beshot_E1", "voice_beshot_E2", "voice_beshot_E3",
    "voice_beshot_E4", "voice_beshot_E5", "voice_beshot_E6", "voice_beshot_E7", "voice_beshot_E8",
    "voice_beshot_E9", "voice_beshot_E10", "voice_beshot_E11", "voice_beshot_E12", "voice_beshot_E13",
    "voice_beshot_E14", "voice_beshot_E15", "voice_beshot_E16", "voice_beshot_E17", "voice_beshot_E18",
    "voice_beshot_E19", "voice_beshot_E20", "voice_beshot_E21", "voice_behit", "voice_dead_E1",
    "voice_dead_E2", "voice_dead_E3", "voice_dead_E4", "voice_dead_E5", "voice_dead_E6", "voice_dead_E7",
    "voice_dead_E8", "voice_dead_E9", "voice_dead_E10", "voice_dead_E11", "voice_dead_E12", "voice_dead_E13",
    "voice_dead_E14", "voice_dead_E15", "voice_dead_E16", "voice_dead_E17", "voice_dead_E18",
    "voice_dead_E19", "voice_dead_E20", "voice_dead_E21", "voice_attack_E1", "voice_attack_E2",
    "voice_attack_E3", "voice_attack_E4", "voice_attack_E5", "voice_attack_E6", "voice_attack_E7",
    "voice_attack_E8", "voice_attack_E9", "voice_attack_E10", "voice_attack_E11", "voice_attack_E12",
    "voice_attack_E13", "voice_attack_E14", "voice_attack_E15", "voice_attack_E16", "voice_attack_E17",
    "voice_attack_E18", "voice_attack_E19", "voice_attack_E20", "voice_attack_E21", "voice_pick_bullet",
    "voice_pick_hp", "voice_pick_shield", "voice_pick_levelup", "voice_skill_ice", "voice_skill_fire",
    "voice_skill_thunder", "voice_dead", "system_fight4", "system_fight5", "system_BOSS4", "system_BOSS5",
    "system_KillMod1", "system_KillMod2", "system_KillMod3", "voice_killmod", "voice_killover",
    "voice_wallhit", "system_AchOut", "system_store_talent2", "system_store_talent3", "system_store_talent4",
    "system_store_talentOut", "system_store_buy", "system_store_newtalent", "system_store_BGM",
    "system_store_data2", "system_store_data3", "system_store_data4", "system_settle_coins",
    "system_settle_score", "system_settle_bgm", "voice_reload_firegun_1", "voice_reload_firegun_2",
    "voice_firegun_1", "voice_firegun_2", "voice_firegun_3", "voice_reload_GrenadeGun_1",
    "voice_reload_GrenadeGun_2", "voice_GrenadeGun_1", "voice_GrenadeGun_2", "voice_Dsword_1",
    "voice_Dsword_2", "voice_Dsword_3", "voice_Dsword_4", "voice_behit_sword", "voice_behit_firegun",
    "voice_player_skill1", "voice_player_skill2", "voice_player_skill3", "voice_player_overkill",
    "voice_player_anger", "voice_player_letsgo", "system_getitem", "system_RogueLikeOut",
    "voice_balllaser_fire", "voice_balllaser_behit", "system_success", "voice_gamesuccess", "voice_BOSS_fire",
    "voice_BOSS_shotgun", "voice_BOSS_bomb1", "voice_BOSS_bomb2", "voice_BOSS_bomb3", "voice_BOSS_plane",
    "voice_BOSS_Laser", "voice_Boss_sword", "system_AwardOut", "voice_weapon8",
};
}  // namespace

// Both bounds are tested before indexing, so 40 gives "voice_behit" while -1 or kSoundEnumCount
// gives an empty view. Callers should check empty() before using data(), which is null in that
// case. A returned name views a string literal, so it stays valid for the whole run and nobody has
// to free it.
std::string_view SoundEnumName(int32_t value) {
    return value >= 0 && value < kSoundEnumCount ? kNames[value] : std::string_view();
}
