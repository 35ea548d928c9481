/*
 * Turns the encoded string cells of effect rows into numbers and vectors. List decoders share
 * ForEachItem, which cuts a cell at ";" and hands trimmed items to a callback until the callback
 * refuses one; ParseNumber then converts single items. Problems travel through an optional string
 * that keeps the first message, and the values read so far are still returned. Decode applies the
 * decoders cell by cell, and CheckCells runs it over the loaded tables, so those must be filled
 * first.
 */
#include "game/tables/EffectCfgUtil.h"

#include <charconv>

#include "game/tables/ProgressionRows.h"

namespace EffectCfgUtil {
namespace {

// Carriage returns are stripped only at the end, so a cell "1;2\r" still yields 2; line feeds are
// not stripped at all.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Writes only into an empty string, so later faults never replace the first. A null pointer means
// the caller does not want the text.
void Report(std::string* fault, const std::string& what) {
    if (fault && fault->empty()) *fault = what;
}

// Succeeds only if the whole item is one number in range: "12a" stops before the "a" and "1.5"
// read as an integer stops at the dot, so both fail. The output may already hold the leading
// digits then, so use it only on true.
template <class T>
bool ParseNumber(std::string_view item, T& out) {
    // from_chars does not accept a leading plus sign, so "+5" is passed on as "5".
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    if (item.empty()) return false;
    const char* end = item.data() + item.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(item.data(), end, out, std::chars_format::general);
    else
        r = std::from_chars(item.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Calls onItem for each trimmed item before the first "None". A trailing ";"
// is tolerated; an empty item elsewhere is a fault and ends the walk.
template <class F>
void ForEachItem(std::string_view cell, std::string* fault, F&& onItem) {
    cell = Trim(cell);
    if (cell.empty()) return;
    std::size_t start = 0;
    // After a trailing ";" start equals the size, which substr still accepts and returns as empty.
    // So "1;2;" ends quietly, while "1;;2" delivers 1 and then reports a fault.
    while (start <= cell.size()) {
        const std::size_t semi = cell.find(';', start);
        const std::size_t stop = semi == std::string_view::npos ? cell.size() : semi;
        const std::string_view item = Trim(cell.substr(start, stop - start));
        const bool last = semi == std::string_view::npos;
        // Nothing after this item is looked at, so text behind "None" cannot cause a fault.
        if (item == "None") return;
        if (item.empty()) {
            if (!last) Report(fault, "empty item in \"" + std::string(cell) + "\"");
            return;
        }
        if (!onItem(item)) return;
        if (last) return;
        start = semi + 1;
    }
}

// Appends to `out`, so a caller reusing its vector keeps the capacity.
template <class T>
void AppendList(std::string_view cell, std::string* fault, const char* what, std::vector<T>& out) {
    ForEachItem(cell, fault, [&](std::string_view item) {
        T value{};
        if (!ParseNumber(item, value)) {
            // Returning false stops the walk; items appended before the bad one stay in the list.
            Report(fault, "\"" + std::string(item) + "\" is not " + what);
            return false;
        }
        out.push_back(value);
        return true;
    });
}

template <class T>
std::vector<T> ConvertList(std::string_view cell, std::string* fault, const char* what) {
    std::vector<T> out;
    AppendList(cell, fault, what, out);
    return out;
}

}  // namespace

std::vector<int32_t> ConvertStrArrayToInt(std::string_view cell, std::string* fault) {
    return ConvertList<int32_t>(cell, fault, "an integer");
}

std::vector<float> ConvertStrArrayToFloat(std::string_view cell, std::string* fault) {
    return ConvertList<float>(cell, fault, "a number");
}

engine::Vec3 GetSelectorOffset(std::string_view cell, std::string* fault) {
    const std::vector<float> v = ConvertStrArrayToFloat(cell, fault);
    // "3" gives zero without a fault, and "1;x" gives zero with one, because the list ends at the
    // bad item. Items after the second are parsed but not used.
    if (v.size() < 2) return engine::Vec3(0.0f);
    return engine::Vec3(v[0], 0.0f, v[1]);
}

// Exactly three parts are required and no trailing separator is tolerated: "1|2" and "1|2|3|" both
// report a fault and return zero, never a partly filled vector.
engine::Vec3 GetParticleOffset(std::string_view cell, std::string* fault) {
    cell = Trim(cell);
    if (cell.empty() || cell == "None") return engine::Vec3(0.0f);
    float xyz[3] = {0, 0, 0};
    int parts = 0;
    bool good = true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = cell.find('|', start);
        const std::size_t stop = bar == std::string_view::npos ? cell.size() : bar;
        float value = 0;
        // The count is tested before the store, which keeps a fourth part from writing past xyz.
        if (parts >= 3 || !ParseNumber(Trim(cell.substr(start, stop - start)), value)) good = false;
        else xyz[parts] = value;
        ++parts;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (!good || parts != 3) {
        Report(fault, "\"" + std::string(cell) + "\" is not an offset x|y|z");
        return engine::Vec3(0.0f);
    }
    return engine::Vec3(xyz[0], xyz[1], xyz[2]);
}

std::vector<engine::Vec3> GetParticleOffsets(std::string_view cell, std::string* fault) {
    std::vector<engine::Vec3> out;
    ForEachItem(cell, fault, [&](std::string_view item) {
        // A fresh string per item shows whether this item failed. The returned vector cannot,
        // since "0|0|0" is valid, and the caller's pointer may be null.
        std::string inner;
        const engine::Vec3 v = GetParticleOffset(item, &inner);
        if (!inner.empty()) {
            Report(fault, inner);
            return false;
        }
        out.push_back(v);
        return true;
    });
    return out;
}

}  // namespace EffectCfgUtil

// ---------------------------------------------------------------- whole rows

namespace EffectCfgUtil {
namespace {
// Decodes one cell; the first fault of the row wins and names its cell.
template <class T, class F>
T Cell(const char* name, const std::string& cell, std::string* fault, F&& decode) {
    // Decoding into a local string lets the cell name be put in front, as in: cell Triggers: "x"
    // is not an integer.
    std::string inner;
    T v = decode(cell, &inner);
    if (fault && fault->empty() && !inner.empty()) *fault = std::string("cell ") + name + ": " + inner;
    return v;
}
// Expects variables called row and fault where it is used. The member name serves both as the
// value to decode and as the label in the message.
#define LS_CELL(name, fn) Cell<decltype(fn(row.name))>(#name, row.name, fault, [](std::string_view c, std::string* f) { return fn(c, f); })
}  // namespace

// Decoding goes on after a fault, and the order of these lines decides which bad cell is named.
// Cells are read independently, so two lists of one row can differ in length.
EffectCells Decode(const EffectCfg& row, std::string* fault) {
    EffectCells c;
    c.triggers = LS_CELL(Triggers, ConvertStrArrayToInt);
    c.triggerValues = LS_CELL(TriggerValues, ConvertStrArrayToInt);
    c.selectorData = LS_CELL(SelectorData, ConvertStrArrayToFloat);
    c.selectorOffset = LS_CELL(SelectorOffset, GetSelectorOffset);
    c.selfPropertyModifier = LS_CELL(SelfPropertyModifier, ConvertStrArrayToInt);
    c.selfModifierValue = LS_CELL(SelfModifierValue, ConvertStrArrayToFloat);
    c.targetPropertyModifier = LS_CELL(TargetPropertyModifier, ConvertStrArrayToInt);
    c.targetModifierValue = LS_CELL(TargetModifierValue, ConvertStrArrayToFloat);
    c.addEffectBuff = LS_CELL(AddEffectBuff, ConvertStrArrayToInt);
    c.alertFx = LS_CELL(AlertFx, ConvertStrArrayToInt);
    c.alertFxOffset = LS_CELL(AlertFxOffset, GetParticleOffsets);
    c.effectFx = LS_CELL(EffectFx, ConvertStrArrayToInt);
    c.effectFxOffset = LS_CELL(EffectFxOffset, GetParticleOffsets);
    c.effectFxDur = LS_CELL(EffectFxDur, ConvertStrArrayToFloat);
    return c;
}

EffectBuffCells Decode(const EffectBuffCfg& row, std::string* fault) {
    EffectBuffCells c;
    c.propertyModifier = LS_CELL(PropertyModifier, ConvertStrArrayToInt);
    c.modifierValue = LS_CELL(ModifierValue, ConvertStrArrayToFloat);
    // One offset, not a list: "0|0.2|0;1|0|1" splits at the bars into five parts, one of them
    // "0;1", and is a fault.
    c.effectBuffFxOffset = LS_CELL(EffectBuffFxOffset, GetParticleOffset);
    return c;
}
#undef LS_CELL

// Clearing first is required because AppendList only adds; it also keeps the capacity. Faults are
// dropped here, since CheckCells reports them at load time.
void DecodeInto(const EffectBuffCfg& row, EffectBuffCells& into) {
    into.propertyModifier.clear();
    into.modifierValue.clear();
    AppendList(row.PropertyModifier, nullptr, "an integer", into.propertyModifier);
    AppendList(row.ModifierValue, nullptr, "a number", into.modifierValue);
    into.effectBuffFxOffset = GetParticleOffset(row.EffectBuffFxOffset);
}

// The decoded cells are thrown away; only the fault text counts. Each row gets its own string, and
// empty tables pass.
TableResult CheckCells() {
    for (std::size_t i = 0; i < EffectCfgTable::list.size(); ++i) {
        std::string fault;
        Decode(EffectCfgTable::list[i], &fault);
        if (!fault.empty())
            return TableResult::Fail(std::string(EffectCfgTable::Path()) + ": " + EffectCfgTable::RowName(i) + ": " + fault);
    }
    for (std::size_t i = 0; i < EffectBuffCfgTable::list.size(); ++i) {
        std::string fault;
        Decode(EffectBuffCfgTable::list[i], &fault);
        if (!fault.empty())
            return TableResult::Fail(std::string(EffectBuffCfgTable::Path()) + ": " + EffectBuffCfgTable::RowName(i) +
                                     ": " + fault);
    }
    return TableResult::Ok();
}
}  // namespace EffectCfgUtil
