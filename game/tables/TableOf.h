// One configuration table: its rows in file order (`list`) and by key (`dic`).
// Owns the rows of one row class for the whole process; loaded once at boot.
// Never throws and never creates rows on lookup; callers check Find for null.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Outcome of loading; message names resource path, row, key and fault.
struct TableResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
    static TableResult Ok() { return {}; }
    static TableResult Fail(std::string message) { return {false, std::move(message)}; }
};

template <class Row, class Key = int32_t>
class TableOf {
    // Declared before the public views so they bind to existing storage.
    static inline std::vector<Row> s_list;
    static inline std::unordered_map<Key, const Row*> s_dic;

public:
    using RowType = Row;
    using KeyType = Key;

    // Read-only views; rows keep their addresses until the next Init/Clear.
    static inline const std::vector<Row>& list = s_list;
    static inline const std::unordered_map<Key, const Row*>& dic = s_dic;

    // Loads "config/Table_<Name>" from the content folder. On failure the
    // table is left empty and the message says what is wrong.
    static TableResult Init();
    // Same, from JSON text already in hand (tests, tools).
    static TableResult InitFromText(std::string_view text);
    // Replaces the rows with ones built in code (tests); fails on a duplicate key.
    static TableResult SetRows(std::vector<Row> rows);
    static void Clear();

    static const Row* Find(const Key& key) {
        auto it = s_dic.find(key);
        return it == s_dic.end() ? nullptr : it->second;
    }

    // "config/Table_Weapon"
    static std::string_view Path();
    // True when the row class has a member of that JSON name.
    static bool HasMember(std::string_view name);
    // "Id", "id" or "LevelNum".
    static std::string_view KeyName();
    // "ls[3] (Id 4)": how messages name the row at a position.
    static std::string RowName(std::size_t index);
};
