// Checks of the run tables: the level plan, waves, difficulty, hero, weapons,
// skills, enemies and the final boss. The rules the game itself needs to run
// (TableRules) are not repeated here.
#include <algorithm>
#include <iterator>

#include "tools/content_check/CheckUtil.h"

using check::kFlamethrower;
using check::kGrenade;
using check::kLaser;
using check::kSword;
using check::kWeaponCount;
using check::Num;

// Faults are collected and the walk goes on, so one run can report several mistakes. The
// SomethingTable part comes last because it returns early when that table is empty; the level and
// wave rows have been checked by then.
void CheckLevelFlow(Faults& f) {
    const auto& levels = LevelMGTable::list;
    const auto& waves = BasicTable::list;
    check::CheckIdsRunFromOne<LevelMGTable>(f, [](const LevelMG& r) { return r.LevelNum; });

    // With no SomethingTable row this is 0, which no level numbered from 1 equals, so isFinal
    // exempts none of them and each map step is checked.
    const int32_t endBoss = SomethingTable::list.empty() ? 0 : SomethingTable::list[0].EndBossLevel;
    auto isFinal = [endBoss](const LevelMG& next) { return next.LevelNum == endBoss; };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelMG& l = levels[i];
        // Only these two spellings are reported. Other values, an empty one included, pass here
        // and count as "no map change" in the checks below, because those compare with the exact
        // "True".
        if (l.Transition != "True" && (l.Transition == "true" || l.Transition == "TRUE"))
            f.Row<LevelMGTable>(i, "Transition \"" + l.Transition + "\" must be exactly \"True\" to change map");
        // Reaching the final boss level loads the last map whatever Transition says.
        if (i + 1 < levels.size() && !isFinal(levels[i + 1])) {
            // Compares neighbouring rows, so the last level, which has no successor, is never
            // judged. The rows are taken in table order, which matches level order only while
            // LevelNum runs from 1 without gaps.
            const LevelMG& next = levels[i + 1];
            // A map change goes exactly one map forward: from map 2 with "True" the next level
            // must be on map 3, and 2 or 4 is a fault.
            if (l.Transition == "True" && next.Map != l.Map + 1)
                f.Row<LevelMGTable>(i, "Transition \"True\" loads map " + std::to_string(l.Map + 1) +
                                           " but the next level is on map " + std::to_string(next.Map));
            // The opposite case: without "True" the map number must stay the same. A row spelled
            // "true" before a new map therefore gets two faults, one for the spelling and one
            // here.
            if (l.Transition != "True" && next.Map != l.Map)
                f.Row<LevelMGTable>(i, "the next level is on map " + std::to_string(next.Map) +
                                           " but Transition is not \"True\", so the run stays on map " +
                                           std::to_string(l.Map));
        }
    }
    if (!levels.empty() && levels[0].Map != 1)
        f.Row<LevelMGTable>(0, "the first level must be on map 1: a new run always loads the first map");

    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Basic& w = waves[i];
        // CumulativeFault gets the number of enemies along with the scale, since the two lists
        // belong together. It returns the fault text, and an empty string means the scale is fine.
        if (auto e = check::CumulativeFault(w.EnemyScale, w.Enemy.size()); !e.empty())
            f.Row<BasicTable>(i, "EnemyScale " + e);
        // A wave without bosses is legal, and its BossEnemyScale is then not looked at.
        if (!w.BossEnemy.empty()) {
            if (auto e = check::CumulativeFault(w.BossEnemyScale, w.BossEnemy.size()); !e.empty())
                f.Row<BasicTable>(i, "BossEnemyScale " + e);
        }
        if (w.Multi <= 0) f.Row<BasicTable>(i, "Multi must be above 0: it multiplies the boss's health");
        if (w.Size <= 0) f.Row<BasicTable>(i, "Size must be above 0: it scales the boss");
    }

    const Something* first = SomethingTable::list.empty() ? nullptr : &SomethingTable::list[0];
    if (!first) return;  // a safety rule reports it
    if (first->id != 1) f.Row<SomethingTable>(0, "the first row must have id 1 (some values are read by id 1)");
    // Converted to a signed count so that it compares with the signed level columns without
    // turning a negative value into a huge one.
    const int32_t levelRows = static_cast<int32_t>(levels.size());
    if (first->EndBossLevel < 1) f.Row<SomethingTable>(0, "EndBossLevel must be at least 1");
    // Equal values pass. EndBossLevel 12 with RepeatLevel 10 is a fault.
    if (first->EndBossLevel > first->RepeatLevel)
        f.Row<SomethingTable>(0, "EndBossLevel " + std::to_string(first->EndBossLevel) +
                                     " must not exceed RepeatLevel " + std::to_string(first->RepeatLevel) +
                                     ": the final boss would never come");
    if (first->RepeatLevel > levelRows)
        f.Row<SomethingTable>(0, "RepeatLevel " + std::to_string(first->RepeatLevel) + " needs that many LevelMG rows, there are " +
                                     std::to_string(levelRows));
    // Not covered by the RepeatLevel check alone: with 10 level rows, RepeatLevel 10 and
    // EndBossLevel 12, that check passes and this one reports the missing rows. When both values
    // are too high, both are reported.
    if (first->EndBossLevel > levelRows)
        f.Row<SomethingTable>(0, "EndBossLevel " + std::to_string(first->EndBossLevel) +
                                     " needs a LevelMG row for every level up to it, there are " +
                                     std::to_string(levelRows));
    if (first->StoreTime <= 0) f.Row<SomethingTable>(0, "StoreTime must be above 0 seconds");
    if (first->ESpeedMax < 1) f.Row<SomethingTable>(0, "ESpeedMax must be at least 1: it caps the enemy speed factor");
    // The limit is 1 itself, so 1 passes and 0.9 is a fault. The pairs in this braced list must
    // share one type, so a column of another numeric type needs a check of its own.
    for (auto [name, v] : {std::pair{"EHpIncre", first->EHpIncre}, std::pair{"EAtkIncre", first->EAtkIncre},
                           std::pair{"ESpeedIncre", first->ESpeedIncre}})
        if (v < 1)
            f.Row<SomethingTable>(0, std::string(name) + " " + Num(v) +
                                         " is below 1: enemies would weaken every level, down to negative values");
}

// Covers three tables: the hero's base values, the weapons and the skills. None of the parts
// returns early, so a fault in one doesn't hide those in the next.
void CheckHero(Faults& f) {
    const auto& players = PlayerTable::list;
    // Player rows are read by position, each holding a different stat, so reordering them changes
    // their meaning. A table with fewer than four rows is skipped here because the indexes below
    // would run past its end.
    if (players.size() >= 4) {
        if (players[0].IniData <= 0) f.Row<PlayerTable>(0, "IniData (base move speed) must be above 0");
        if (players[1].IniData <= 0) f.Row<PlayerTable>(1, "IniData (base health) must be above 0");
        if (players[2].IniData <= 0) f.Row<PlayerTable>(2, "IniData (experience for the first level-up) must be above 0");
        if (players[3].Max <= 0) f.Row<PlayerTable>(3, "Max (rage maximum) must be above 0");
    }

    check::CheckRowCount<WeaponTable>(f, kWeaponCount, "the game knows eight weapons");
    check::CheckIdsRunFromOne<WeaponTable>(f);
    for (std::size_t i = 0; i < WeaponTable::list.size(); ++i) {
        const Weapon& w = WeaponTable::list[i];
        if (w.Range <= 0) f.Row<WeaponTable>(i, "Range must be above 0");
        if (w.Change < 0) f.Row<WeaponTable>(i, "Change (reload seconds) must not be negative");
        if (w.PCritical < 0 || w.PCritical > 1) f.Row<WeaponTable>(i, "PCritical must be a chance in 0..1");
        // BCritical is a factor on the damage: 1 makes a critical hit equal to a plain one and is
        // still accepted.
        if (w.BCritical < 1)
            f.Row<WeaponTable>(i, "BCritical " + Num(w.BCritical) + " is below 1: a critical hit would do less than a plain one");
        // Every id outside these three counts as a gun. The grenade does too, so it needs a
        // projectile speed here as well as the blast radius checked further down.
        const bool gun = w.Id != kSword && w.Id != kFlamethrower && w.Id != kLaser;
        if (gun && w.Speed <= 0) f.Row<WeaponTable>(i, "Speed (projectile speed) must be above 0 for a gun");
        if (w.Id == kSword) {
            // The lists are compared by length only, one fault for each short list. More than four
            // entries pass.
            for (auto [name, n] : {std::pair{"SwordRange", w.SwordRange.size()}, std::pair{"SwordAngel", w.SwordAngel.size()},
                                   std::pair{"AtkSeg", w.AtkSeg.size()}, std::pair{"AtkMut", w.AtkMut.size()},
                                   std::pair{"AtkMaxTimde", w.AtkMaxTimde.size()}})
                if (n < 4)
                    f.Row<WeaponTable>(i, std::string("the sword needs 4 entries in ") + name + " (three strikes and the rage spin), has " +
                                              std::to_string(n));
        }
        if (w.Id == kSword || w.Id == kFlamethrower) {
            // The length is tested first, so the two elements are read only when both exist. Equal
            // bounds are accepted.
            if (w.AtkFloat.size() != 2 || w.AtkFloat[0] > w.AtkFloat[1])
                f.Row<WeaponTable>(i, "AtkFloat must be two entries [min, max) with min <= max");
        }
        if ((w.Id == kFlamethrower || w.Id == kGrenade) && w.Angel <= 0)
            f.Row<WeaponTable>(i, "Angel must be above 0 (flame cone or blast radius)");
        if (w.GetType == 2 && w.ADtimes == 0)
            f.Row<WeaponTable>(i, "a sign-in weapon (GetType 2) with ADtimes 0 opens the purchase dialog when tapped");
        // Weapon 1, sign-in weapons and weapons with a nonzero ADtimes need no price, so their
        // StoreID may point nowhere. A weapon with Id 5, GetType 0 and ADtimes 0 must have its
        // Store row.
        const bool sold = w.Id != 1 && w.GetType != 2 && w.ADtimes == 0;
        if (sold && !StoreTable::Find(w.StoreID))
            f.Row<WeaponTable>(i, "StoreID " + std::to_string(w.StoreID) + " has no Store row: the weapon has no price");
        // Applies to unsold weapons too. The lookup above can't catch this, since a gene price row
        // may well exist and would be found.
        if (w.StoreID >= 1 && w.StoreID <= 18)
            f.Row<WeaponTable>(i, "StoreID " + std::to_string(w.StoreID) + " is a gene price row (1-18)");
        if (w.LanguageID.empty()) f.Row<WeaponTable>(i, "LanguageID is empty: the shop shows the name from entry 0");
    }

    check::CheckIdsRunFromOne<SkillTable>(f);
    for (std::size_t i = 0; i < SkillTable::list.size(); ++i) {
        const Skill& s = SkillTable::list[i];
        if (s.Pneed <= 0) f.Row<SkillTable>(i, "Pneed must be above 0: skill power spent per use");
        // The emptiness test must stay first: it keeps Limit[0] from being read in an empty list.
        if (s.Limit.empty() || s.Limit[0] <= 0) f.Row<SkillTable>(i, "Limit[0] (area radius) must be above 0");
        if (s.LoopTime <= 0) f.Row<SkillTable>(i, "LoopTime must be above 0 seconds");
        if (s.status < 0 || s.status > 2) f.Row<SkillTable>(i, "status must be 0, 1 or 2");
    }
}

// Ordinary enemies come first, the final boss last, because a missing boss row ends the function.
void CheckEnemies(Faults& f) {
    const auto& enemies = EnemyTable::list;
    // Only an upper bound: fewer kinds are fine, since the sounds and HUD heights then merely go
    // unused.
    if (enemies.size() > 21)
        f.Table<EnemyTable>("has " + std::to_string(enemies.size()) +
                            " rows; at most 21 enemy kinds have sounds and HUD heights");
    check::CheckIdsRunFromOne<EnemyTable>(f);
    const int32_t skills = static_cast<int32_t>(SkillTable::list.size());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Enemy& e = enemies[i];
        if (e.AtkSpeed <= 0) f.Row<EnemyTable>(i, "AtkSpeed (attacks per second) must be above 0");
        if (e.AtkRange <= 0) f.Row<EnemyTable>(i, "AtkRange must be above 0");
        if (e.AtkTaype == 2 && e.AtkTrackSpeed <= 0)
            f.Row<EnemyTable>(i, "AtkTrackSpeed must be above 0 for a ranged enemy (AtkTaype 2)");
        if (e.Reduce < 0 || e.Reduce > 1) f.Row<EnemyTable>(i, "Reduce must be in 0..1");
        if (e.Tenacity < 0 || e.Tenacity > 1) f.Row<EnemyTable>(i, "Tenacity must be in 0..1");
        // The two lists are parallel, one SPower entry for each skill, so a difference in length
        // leaves an entry without its partner.
        if (e.Skill.size() != e.SPower.size())
            f.Row<EnemyTable>(i, "Skill and SPower must have the same length, have " + std::to_string(e.Skill.size()) +
                                     " and " + std::to_string(e.SPower.size()));
        // The upper limit is the smaller of 4 and the number of Skill rows: with three rows, skill
        // 4 is refused as well. An enemy without skills skips the loop.
        for (int32_t s : e.Skill)
            if (s < 1 || s > std::min(4, skills))
                f.Row<EnemyTable>(i, "Skill names skill " + std::to_string(s) + "; skills are 1-4");
        if (e.BossRim < 0 || e.BossRim > 4) f.Row<EnemyTable>(i, "BossRim must be 0 (none) or 1-4");
        // 0 means no effect and is not looked up; other ids, negative ones included, must exist in
        // EffectCfg.
        for (auto [name, id] : {std::pair{"IDSkill", e.IDSkill}, std::pair{"IDBossSkill", e.IDBossSkill}})
            if (id != 0 && !EffectCfgTable::Find(id))
                f.Row<EnemyTable>(i, std::string(name) + " " + std::to_string(id) + " has no EffectCfg row");
    }

    const BOSSAI* boss = BOSSAITable::Find(1);
    if (!boss) {
        f.Table<BOSSAITable>("has no row with id 1: the final boss reads it");
        return;
    }
    // Find gives the row itself, while faults are reported by position, so the position is
    // recovered once for the checks below.
    const std::size_t b = check::IndexOf<BOSSAITable>(*boss);
    // Single zeros are allowed as long as the sum is positive: 0, 0, 0, 5 passes. Negatives are
    // tested separately because 10, -5, 0, 0 would still have a positive sum.
    if (boss->Hp1 < 0 || boss->Hp2 < 0 || boss->Hp3 < 0 || boss->Hp4 < 0 ||
        boss->Hp1 + boss->Hp2 + boss->Hp3 + boss->Hp4 <= 0)
        f.Row<BOSSAITable>(b, "Hp1..Hp4 must not be negative and must add up to more than 0");
    if (boss->hp5 <= 0) f.Row<BOSSAITable>(b, "hp5 must be above 0: the second life has 2 x hp5");
    // The weapon ids the boss may carry. Ids 4, 5 and 8 are valid for the hero but are refused
    // here.
    const int32_t armed[] = {1, 2, 3, 6, 7};
    for (auto [name, id] : {std::pair{"weaponID2", boss->weaponID2}, std::pair{"weaponID3", boss->weaponID3},
                            std::pair{"weaponID4", boss->weaponID4}, std::pair{"weaponID5", boss->weaponID5},
                            std::pair{"weaponID6", boss->weaponID6}})
        if (std::find(std::begin(armed), std::end(armed), id) == std::end(armed))
            f.Row<BOSSAITable>(b, std::string(name) + " " + std::to_string(id) +
                                      " has no weapon attack (boss weapons are 1, 2, 3, 6, 7)");
    // Zero is refused along with negative values. Each name is written beside its field, so keep
    // the two in step when adding one: the fault shows the name only.
    for (auto [name, v] :
         {std::pair{"Atkspeed1", boss->Atkspeed1}, std::pair{"Atkspeed2", boss->Atkspeed2},
          std::pair{"Atkspeed4", boss->Atkspeed4}, std::pair{"Atkspeed5", boss->Atkspeed5},
          std::pair{"Atkspeed6", boss->Atkspeed6}, std::pair{"ammSpeed1", boss->ammSpeed1},
          std::pair{"ammSpeed2", boss->ammSpeed2}, std::pair{"ammSpeed4", boss->ammSpeed4},
          std::pair{"ammSpeed5", boss->ammSpeed5}, std::pair{"firetime1", boss->firetime1},
          std::pair{"Langelspeed", boss->Langelspeed}, std::pair{"Rangelspeed", boss->Rangelspeed}})
        if (v <= 0) f.Row<BOSSAITable>(b, std::string(name) + " must be above 0");
    if (boss->firequantity < 1) f.Row<BOSSAITable>(b, "firequantity must be at least 1 shot per volley");
}
