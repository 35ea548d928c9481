// How a row class maps onto JSON: its resource path, key member and the list
// of members by JSON name. Only the table sources include this; game code
// reads rows through the row headers and never needs it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

template <class Row>
using FieldPtr = std::variant<int32_t Row::*, double Row::*, bool Row::*, std::string Row::*,
                              std::vector<int32_t> Row::*, std::vector<double> Row::*>;

template <class Row>
struct FieldDef {
    std::string_view name;
    FieldPtr<Row> member;
};

// Specialised per row class with: path, keyName, key (member pointer), fields.
template <class Row>
struct RowLayout;

#define LS_FIELD(Row, member) FieldDef<Row>{#member, &Row::member}

namespace table_detail {
// Counts an aggregate's members, so a layout that forgets one fails to build.
struct AnyField {
    template <class T>
    constexpr operator T() const noexcept;
};
template <class T, class... A>
constexpr std::size_t CountMembers() {
    if constexpr (requires { T{A{}..., AnyField{}}; })
        return CountMembers<T, A..., AnyField>();
    else
        return sizeof...(A);
}
}  // namespace table_detail

#define LS_CHECK_LAYOUT(Row)                                                   \
    static_assert(std::size(RowLayout<Row>::fields) ==                         \
                      table_detail::CountMembers<Row>(),                       \
                  "every member of " #Row " must be listed in its layout")
