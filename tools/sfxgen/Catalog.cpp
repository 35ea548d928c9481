/*
 * Builds the ordered list of sound names and loop flags once and hands the same list to each
 * caller. The order of the add calls is the data: a row inserted in the middle renumbers all rows
 * after it, so new sounds belong at the end. Names also have to match the recipes in Effects.cpp
 * letter for letter, odd spellings included. The looping rows have no recipe there, and MakeEffect
 * returns false for them.
 */
#include "tools/sfxgen/Catalog.h"

namespace sfx {
namespace {

std::vector<CatalogEntry> Build() {
    std::vector<CatalogEntry> c;
    auto add = [&](std::string n, bool loop = false) { c.push_back({std::move(n), loop}); };
    // Adds 21 rows numbered from 1, prefix1 to prefix21; the effect recipes subtract one to get a
    // kind from 0 to 20.
    auto block = [&](const std::string& prefix) {
        for (int i = 1; i <= 21; ++i) add(prefix + std::to_string(i));
    };
    add("system_button");
    add("system_main", true);
    add("system_fight1", true);
    add("system_fight2", true);
    add("system_fight3", true);
    add("system_BOSScome");
    add("system_BOSS1", true);
    add("system_BOSS2", true);
    add("system_BOSS3", true);
    add("system_nextwave");
    for (const char* n : {"voice_rifle", "voice_reload_rifle1", "voice_reload_rifle2", "voice_shotgun",
                          "voice_reload_shotgun1", "voice_reload_shotgun2", "voice_laser", "voice_reload_laser1",
                          "voice_reload_laser2"})
        add(n);
    // Ten system rows and nine weapon rows come before this, so voice_beshot_E1 sits at index 19
    // and voice_beshot_E21 at index 39.
    block("voice_beshot_E");
    add("voice_behit");
    block("voice_dead_E");
    block("voice_attack_E");
    for (const char* n : {"voice_pick_bullet", "voice_pick_hp", "voice_pick_shield", "voice_pick_levelup",
                          "voice_skill_ice", "voice_skill_fire", "voice_skill_thunder", "voice_dead"})
        add(n);
    // These continue the numbered names above but sit far from them, so an index cannot be
    // computed from the number in a name.
    for (const char* n : {"system_fight4", "system_fight5", "system_BOSS4", "system_BOSS5", "system_KillMod1",
                          "system_KillMod2", "system_KillMod3"})
        add(n, true);
    for (const char* n : {"voice_killmod", "voice_killover", "voice_wallhit", "system_AchOut",
                          "system_store_talent2", "system_store_talent3", "system_store_talent4",
                          "system_store_talentOut", "system_store_buy", "system_store_newtalent"})
        add(n);
    add("system_store_BGM", true);
    for (const char* n : {"system_store_data2", "system_store_data3", "system_store_data4", "system_settle_coins",
                          "system_settle_score"})
        add(n);
    add("system_settle_bgm", true);
    for (const char* n :
         {"voice_reload_firegun_1", "voice_reload_firegun_2", "voice_firegun_1", "voice_firegun_2",
          "voice_firegun_3", "voice_reload_GrenadeGun_1", "voice_reload_GrenadeGun_2", "voice_GrenadeGun_1",
          "voice_GrenadeGun_2", "voice_Dsword_1", "voice_Dsword_2", "voice_Dsword_3", "voice_Dsword_4",
          "voice_behit_sword", "voice_behit_firegun", "voice_player_skill1", "voice_player_skill2",
          "voice_player_skill3", "voice_player_overkill", "voice_player_anger", "voice_player_letsgo",
          "system_getitem", "system_RogueLikeOut", "voice_balllaser_fire", "voice_balllaser_behit",
          "system_success", "voice_gamesuccess", "voice_BOSS_fire", "voice_BOSS_shotgun", "voice_BOSS_bomb1",
          "voice_BOSS_bomb2", "voice_BOSS_bomb3", "voice_BOSS_plane", "voice_BOSS_Laser", "voice_Boss_sword",
          "system_AwardOut", "voice_weapon8"})
        add(n);
    return c;
}

}  // namespace

// The list is built on the first call, and the reference stays valid until the program exits.
const std::vector<CatalogEntry>& Catalog() {
    static const std::vector<CatalogEntry> c = Build();
    return c;
}

}  // namespace sfx
