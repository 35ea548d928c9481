// Decoders for the encoded cells of the effect tables: ";"-separated lists
// read up to the first "None", "x|y|z" offsets and the "x;z" selector offset.
// Pure functions: they never throw; a bad item ends the list and, when asked,
// the fault is described so the content checker can report it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace EffectCfgUtil {
// "1;2;None;4" -> {1, 2}; "None" and "" -> {}.
std::vector<int32_t> ConvertStrArrayToInt(std::string_view cell, std::string* fault = nullptr);
std::vector<float> ConvertStrArrayToFloat(std::string_view cell, std::string* fault = nullptr);
// "x;z" -> (x, 0, z); zero when the list has fewer than two items.
engine::Vec3 GetSelectorOffset(std::string_view cell, std::string* fault = nullptr);
// "0|0.2|0;1|0|1" -> two offsets; "None" and "" -> {}.
std::vector<engine::Vec3> GetParticleOffsets(std::string_view cell, std::string* fault = nullptr);
// "x|y|z" -> (x, y, z); "None" and "" -> zero.
engine::Vec3 GetParticleOffset(std::string_view cell, std::string* fault = nullptr);
}  // namespace EffectCfgUtil

struct EffectCfg;
struct EffectBuffCfg;
struct TableResult;

// Every encoded cell of one row, decoded once. `fault`, when given, receives
// the first unreadable cell as "<cell>: <what is wrong>".
struct EffectCells {
    std::vector<int32_t> triggers, triggerValues;
    std::vector<float> selectorData;
    engine::Vec3 selectorOffset{0};
    std::vector<int32_t> selfPropertyModifier;
    std::vector<float> selfModifierValue;
    std::vector<int32_t> targetPropertyModifier;
    std::vector<float> targetModifierValue;
    std::vector<int32_t> addEffectBuff;
    std::vector<int32_t> alertFx;
    std::vector<engine::Vec3> alertFxOffset;
    std::vector<int32_t> effectFx;
    std::vector<engine::Vec3> effectFxOffset;
    std::vector<float> effectFxDur;
};
struct EffectBuffCells {
    std::vector<int32_t> propertyModifier;
    std::vector<float> modifierValue;
    engine::Vec3 effectBuffFxOffset{0};
};

namespace EffectCfgUtil {
EffectCells Decode(const EffectCfg& row, std::string* fault = nullptr);
EffectBuffCells Decode(const EffectBuffCfg& row, std::string* fault = nullptr);
// The same, into cells a caller reuses: no allocation once they have room.
void DecodeInto(const EffectBuffCfg& row, EffectBuffCells& into);
// The loaded effect tables, every cell: fails on the first one that cannot
// be read, naming table, row and cell.
TableResult CheckCells();
}  // namespace EffectCfgUtil
