// Member definitions of TableOf, instantiated once per row class by the
// table sources (CombatTables.cpp, ProgressionTables.cpp, EnemyTables.cpp).
// Game code never includes this; it sees only TableOf.h.
#pragma once
#include <unordered_map>
#include <utility>

#include "game/tables/RowLayout.h"
#include "game/tables/TableDecode.h"
#include "game/tables/TableOf.h"
#include "game/tables/Txt.h"
#include "engine/core/Paths.h"

namespace table_detail {

// Looks one member up by its JSON name and stores it in the row. On a type mismatch the member
// keeps its value, and the fault is prefixed with the member's name so the caller only has to add
// the row.
template <class Row>
bool ReadField(const Json& object, const FieldDef<Row>& field, Row& row, std::string& fault) {
    const auto it = object.find(field.name);
    // A missing member, or a null one, keeps the default.
    if (it == object.end() || it->is_null()) return true;
    // The variant holds one pointer-to-member type per supported field type, so the visit picks
    // the matching Read overload at compile time. A field type without an overload fails to build
    // instead of failing at load.
    return std::visit(
        [&](auto member) {
            std::string inner;
            if (Read(*it, row.*member, inner)) return true;
            fault = "member \"" + std::string(field.name) + "\" " + inner;
            return false;
        },
        field.member);
}

// Names a row for messages, as in "ls[3] (Id 4)". Pass keyKnown as true only once the key has been
// read, or the label would show the default key.
template <class Row>
std::string Where(std::size_t index, const Row& row, bool keyKnown) {
    using L = RowLayout<Row>;
    std::string s = RowLabel(index);
    if (keyKnown) s += " (" + KeyLabel(L::keyName, row.*L::key) + ")";
    return s;
}

}  // namespace table_detail

template <class Row, class Key>
std::string_view TableOf<Row, Key>::Path() {
    return RowLayout<Row>::path;
}

template <class Row, class Key>
bool TableOf<Row, Key>::HasMember(std::string_view name) {
    for (const auto& f : RowLayout<Row>::fields)
        if (f.name == name) return true;
    return false;
}

template <class Row, class Key>
std::string_view TableOf<Row, Key>::KeyName() {
    return RowLayout<Row>::keyName;
}

// An index past the end gets the bare "ls[i]" label, so no missing row is read for its key.
template <class Row, class Key>
std::string TableOf<Row, Key>::RowName(std::size_t index) {
    if (index >= s_list.size()) return table_detail::RowLabel(index);
    return table_detail::Where(index, s_list[index], true);
}

// The index goes first because its values point into s_list.
template <class Row, class Key>
void TableOf<Row, Key>::Clear() {
    s_dic.clear();
    s_list.clear();
}

template <class Row, class Key>
TableResult TableOf<Row, Key>::Init() {
    Clear();
    const auto text = Txt::Get(Path());
    if (!text)
        return TableResult::Fail(std::string(Path()) + ": resource not found under content folder \"" +
                                 engine::Paths::ContentDir() + "\"");
    return InitFromText(*text);
}

// Rows are built in a local vector and handed over only when the whole text has passed, so a fault
// in the last row still leaves the table empty rather than half filled.
template <class Row, class Key>
TableResult TableOf<Row, Key>::InitFromText(std::string_view text) {
    using namespace table_detail;
    using L = RowLayout<Row>;
    Clear();
    const std::string path(Path());
    auto fail = [&](const std::string& what) { return TableResult::Fail(path + ": " + what); };

    Json doc;
    std::string error;
    // The returned pointer refers into doc, so doc has to outlive the loop below.
    const Json* ls = ParseRowArray(text, doc, error);
    if (!ls) return fail(error);

    std::vector<Row> rows;
    rows.reserve(ls->size());
    // Remembers the position of each key's first row, so a duplicate can be reported with both
    // places: a repeat at 5 of a key first seen at 2 gives "ls[5] (Id 4): duplicate key, already
    // used by ls[2]".
    std::unordered_map<Key, std::size_t> seen;
    seen.reserve(ls->size());
    for (std::size_t i = 0; i < ls->size(); ++i) {
        const Json& object = (*ls)[i];
        if (!object.is_object())
            return fail(RowLabel(i) + ": a row must be an object, found " + object.type_name());
        Row row{};
        std::string fault;
        // The key first, so every later fault can name it.
        const FieldDef<Row> keyField{L::keyName, L::key};
        if (!ReadField(object, keyField, row, fault)) return fail(RowLabel(i) + ": " + fault);
        for (const auto& field : L::fields) {
            if (!ReadField(object, field, row, fault)) return fail(Where(i, row, true) + ": " + fault);
        }
        const auto [it, fresh] = seen.emplace(row.*L::key, i);
        if (!fresh)
            return fail(Where(i, row, true) + ": duplicate key, already used by " + RowLabel(it->second));
        // Moved last, since the key lookup and the messages above still read the row.
        rows.push_back(std::move(row));
    }
    return SetRows(std::move(rows));
}

template <class Row, class Key>
TableResult TableOf<Row, Key>::SetRows(std::vector<Row> rows) {
    using L = RowLayout<Row>;
    Clear();
    // The rows must sit in their final storage before the loop takes their addresses; growing
    // s_list afterwards could leave every pointer in s_dic dangling.
    s_list = std::move(rows);
    s_dic.reserve(s_list.size());
    for (std::size_t i = 0; i < s_list.size(); ++i) {
        const auto [it, fresh] = s_dic.emplace(s_list[i].*L::key, &s_list[i]);
        if (!fresh) {
            // The stored pointer minus the start of the array gives back the position of the row
            // that took the key first.
            const std::size_t first = static_cast<std::size_t>(it->second - s_list.data());
            std::string message = std::string(Path()) + ": " + table_detail::Where(i, s_list[i], true) +
                                  ": duplicate key, already used by " + table_detail::RowLabel(first);
            // Clearing comes after the message is built, because the message reads both s_list and
            // the row found through s_dic.
            Clear();
            return TableResult::Fail(std::move(message));
        }
    }
    return TableResult::Ok();
}

namespace table_detail {
// Declared for use inside decltype only, so it needs no body: from a pointer to an int32_t member
// it deduces int32_t as the table's key type.
template <class R, class K>
K KeyTypeOf(K R::*);
}

// Opens a row layout: LS_LAYOUT(Weapon, Id) { LS_F(Id), LS_F(Name), ... } LS_LAYOUT_END(Weapon)
#define LS_LAYOUT(RowName, keyMember)                                        \
    template <>                                                               \
    struct RowLayout<RowName> {                                               \
        using R = RowName;                                                    \
        static constexpr std::string_view path = "config/Table_" #RowName;    \
        static constexpr std::string_view keyName = #keyMember;               \
        static constexpr auto key = &RowName::keyMember;                      \
        static constexpr FieldDef<RowName> fields[] =

// Takes the JSON name and the member pointer from one token, so the two cannot drift apart. It
// relies on the alias R that LS_LAYOUT opens.
#define LS_F(member) FieldDef<R>{#member, &R::member}

// Closes the field array and the struct, then instantiates the table explicitly. That emits the
// member functions here, which is what lets code that includes only TableOf.h link against them.
#define LS_LAYOUT_END(RowName)                                                     \
    ;                                                                              \
    };                                                                             \
    LS_CHECK_LAYOUT(RowName);                                                      \
    template class TableOf<RowName, decltype(table_detail::KeyTypeOf(RowLayout<RowName>::key))>;
