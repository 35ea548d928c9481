// Rows of the progression and content tables: texts, sounds, talents, prices,
// settlement, tasks, offers, sign-in, roguelike picks, tutorial, effect rules
// and chests. Plain records named exactly as the JSON members.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/TableOf.h"

// Both texts of a row stay in memory side by side, so choosing a language means choosing a member,
// not a table.
struct Language {
    int32_t Id = 0;
    std::string Chinese;
    std::string English;
};

// Keyed by a string Id, but the game plays sounds by row position.
struct Sound {
    // The only string key in these tables, which is why SoundTable passes std::string as its
    // second argument; a numeric JSON Id would be refused.
    std::string Id;
    std::string Name;
    bool IsLoop = false;
};

struct Talent {
    int32_t Id = 0;
    std::string Name;
    std::string Describe;
    int32_t NameID = 0;
    int32_t Quality = 0;
    int32_t Type = 0;
    double Probability = 0;
    int32_t DescribeID = 0;
    // This list and Increase are read independently, and nothing here makes their lengths agree,
    // so check both before using one index for the two.
    std::vector<double> IncreaseProb;
    std::vector<double> Increase;
};

struct Store {
    int32_t Id = 0;
    std::string Name;
    int32_t Scoins = 0;
    int32_t Gcoins = 0;
};

struct Account {
    int32_t Id = 0;
    std::string Name;
    int32_t Type = 0;
    int32_t Quantity = 0;
    // A double beside the integer Quantity, so fractions such as 1.5 are allowed.
    double Multiple = 0;
};

struct Achievement {
    int32_t Id = 0;
    std::string Name;
    std::string IconName;
    int32_t AchLevel = 0;
    int32_t Type = 0;
    int32_t MonsterType = 0;
    int32_t quantity = 0;
    // Spelled differently from LanguageID2 below; both spellings must stay as they are in the
    // JSON.
    int32_t LangugageID1 = 0;
    int32_t LanguageID2 = 0;
};

struct Ads {
    int32_t Id = 0;
    std::string Name;
    int32_t Taype = 0;
    int32_t Quantity = 0;
    int32_t LimitTimes = 0;
    int32_t LanguageID = 0;
    // The first text id of this row has no digit, whereas Daily and RougueLike start at
    // LanguageID1.
    int32_t LanguageID2 = 0;
    std::string IconName;
    std::string BGName;
    int32_t EfcID = 0;
};

struct Daily {
    int32_t Id = 0;
    std::string Name;
    int32_t Taype = 0;
    int32_t Quantity = 0;
    // Together with Quantity2 this forms a second pair beside Taype and Quantity.
    int32_t Taype2 = 0;
    int32_t Quantity2 = 0;
    int32_t LanguageID1 = 0;
};

// The type name also fixes the resource path: LS_TABLE builds "config/Table_RougueLike" from it,
// so a rename here must reach the data as well.
struct RougueLike {
    int32_t Id = 0;
    std::string Name;
    double Weights = 0;
    // Numbers are stored as doubles, unlike the int32_t Taype members, so convert with care when
    // comparing against integer types.
    std::vector<double> WeaponTaype;
    std::vector<int32_t> Preconditions;
    int32_t LevelLimit = 0;
    int32_t Taype = 0;
    int32_t QuantityTaype = 0;
    // A double here, while the Quantity members of the other rows are integers.
    double Quantity = 0;
    int32_t LimitTime = 0;
    int32_t LanguageID1 = 0;
    int32_t LanguageID2 = 0;
    int32_t LanguageID3 = 0;
    std::string IconID;
    std::string BGIconID;
};

// Tutorial steps; keyed by lower-case id.
struct OperationGuide {
    int32_t id = 0;
    int32_t nextStep = 0;
    int32_t desId = 0;
    int32_t tipId = 0;
    bool isPause = false;
    bool hasRole = false;
    int32_t maskType = 0;
    std::string highLightNodeName;
    double waitTime = 0;
    bool maskClickForward = false;
    std::string beforeEvent;
    std::string afterEvent;
};

// Enemy effect rules; list cells are ";"-separated strings (see EffectCfgUtil).
struct EffectCfg {
    int32_t Id = 0;
    std::string Name;
    // Kept as raw text when the row loads. Its content is first checked by
    // EffectCfgUtil::CheckCells, after all tables are in.
    std::string Triggers;
    std::string TriggerValues;
    int32_t EffectType = 0;
    int32_t EffectPos = 0;
    int32_t RangeSelector = 0;
    std::string SelectorData;
    // Uses the two-item form with ";": "2;3" becomes (2, 0, 3). The Fx offsets below use "x|y|z"
    // instead.
    std::string SelectorOffset;
    int32_t Target = 0;
    int32_t TargetNum = 0;
    double PreCastDur = 0;
    double CastingDur = 0;
    double CastingSpan = 0;
    double AftCastDur = 0;
    double EffectDur = 0;
    double EffectSpan = 0;
    double EffectCD = 0;
    std::string SelfPropertyModifier;
    std::string SelfModifierValue;
    std::string TargetPropertyModifier;
    std::string TargetModifierValue;
    std::string AddEffectBuff;
    std::string AlertFx;
    // A list of offsets: "0|1|0;0|2|0" gives two vectors.
    std::string AlertFxOffset;
    std::string EffectFx;
    std::string EffectFxOffset;
    // Unlike the other Dur members, this is an encoded list of numbers, not a single double.
    std::string EffectFxDur;
    // The two motion members are plain strings that Decode does not touch, so CheckCells says
    // nothing about them.
    std::string PreCastMotion;
    std::string CastMotion;
};

struct EffectBuffCfg {
    int32_t Id = 0;
    int32_t CompositionType = 0;
    std::string PropertyModifier;
    std::string ModifierValue;
    double ModifierDur = 0;
    // A single integer with a single "x|y|z" offset below, whereas EffectCfg holds lists for both.
    int32_t EffectBuffFx = 0;
    std::string EffectBuffFxOffset;
};

struct PropertyModifierCfg {
    int32_t Id = 0;
    std::string Des;
};

// Chest kinds.
struct Award1 {
    int32_t Id = 0;
    std::string Des;
    // A double that is loaded as it stands; no range or sum over the rows is enforced here.
    double Probability = 0;
    int32_t ItemNum = 0;
};

// Chest contents.
struct Award2 {
    int32_t Id = 0;
    std::string Des;
    double Probability = 0;
    int32_t Type = 0;
    int32_t Quantity = 0;
};

using LanguageTable = TableOf<Language>;
using SoundTable = TableOf<Sound, std::string>;
using TalentTable = TableOf<Talent>;
using StoreTable = TableOf<Store>;
using AccountTable = TableOf<Account>;
using AchievementTable = TableOf<Achievement>;
using AdsTable = TableOf<Ads>;
using DailyTable = TableOf<Daily>;
using RougueLikeTable = TableOf<RougueLike>;
using OperationGuideTable = TableOf<OperationGuide>;
using EffectCfgTable = TableOf<EffectCfg>;
using EffectBuffCfgTable = TableOf<EffectBuffCfg>;
using PropertyModifierCfgTable = TableOf<PropertyModifierCfg>;
using Award1Table = TableOf<Award1>;
using Award2Table = TableOf<Award2>;
