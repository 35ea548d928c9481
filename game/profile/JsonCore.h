// The game's thin front to the JSON mapper: records to text, text to a
// generic tree, text to records. Absent in, absent out; never throws.
// Records list their members with LS_JSON_FIELDS.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonMapper.h"

namespace JsonCore {

template <class T> std::string ToJson(const T& obj) { return engine::json::ToJsonText(obj); }
template <class T> std::optional<std::string> ToJson(const T* obj) {
    if (!obj) return std::nullopt;
    return engine::json::ToJsonText(*obj);
}

// Absent for empty or broken text.
inline std::optional<nlohmann::json> ToJsondata(std::string_view text) {
    return engine::json::ParseUnorderedTree(text);
}

// Absent for empty text, broken text or a value of the wrong shape.
template <class T> std::optional<T> ToObject(std::string_view text) { return engine::json::ToObject<T>(text); }
template <class T> std::optional<T> ToObject(const char* text) { return engine::json::ToObject<T>(text); }
template <class T> std::optional<T> ToObject(const std::string& text) { return engine::json::ToObject<T>(text); }
template <class T, class U> std::optional<T> ToObject(const U& obj) {
    return engine::json::ToObject<T>(ToJson(obj));
}

}  // namespace JsonCore
