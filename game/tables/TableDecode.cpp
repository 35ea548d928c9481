/*
 * Reads JSON table text and converts single values with strict type checks. ParseRowArray yields
 * the row array inside a parsed document, and the Read overloads convert one value each, picked by
 * the type of the output. Failures return false or null and describe what was wanted and what was
 * found; the label helpers name the row or key a message is about.
 */
#include "game/tables/TableDecode.h"

#include <limits>

#include "engine/json/JsonDepth.h"
#include "engine/json/ParseError.h"

namespace table_detail {
namespace {

// What was found, short enough for one log line.
std::string Found(const Json& v) {
    std::string s = "found ";
    switch (v.type()) {
        case Json::value_t::string: {
            std::string text = v.get_ref<const std::string&>();
            // Long strings are cut to 40 bytes plus "..." to keep the message short.
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return s + "string \"" + text + "\"";
        }
        case Json::value_t::boolean: return s + "boolean " + (v.get<bool>() ? "true" : "false");
        case Json::value_t::number_float: return s + "number " + v.dump();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return s + "integer " + v.dump();
        case Json::value_t::array: return s + "an array";
        case Json::value_t::object: return s + "an object";
        case Json::value_t::null: return s + "null";
        default: return s + v.type_name();
    }
}

// Reads element by element through the Read overload for T, so list items obey the same rules as
// single members. A bad third element gives: item 2 must be an integer, found null.
template <class T>
bool ReadList(const Json& value, std::vector<T>& out, const char* what, std::string& fault) {
    if (!value.is_array()) {
        fault = std::string("must be a list of ") + what + ", " + Found(value);
        return false;
    }
    // Collecting into a local vector leaves the output untouched if a later item fails.
    std::vector<T> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        std::string inner;
        if (!Read(value[i], item, inner)) {
            fault = "item " + std::to_string(i) + " " + inner;
            return false;
        }
        items.push_back(item);
    }
    out = std::move(items);
    return true;
}

}  // namespace

// The returned pointer refers into doc, so doc must outlive it and must not be reassigned
// meanwhile.
const Json* ParseRowArray(std::string_view text, Json& doc, std::string& error) {
    // Nesting is measured on the raw text, before the parser builds anything from it.
    if (engine::json::NestsDeeperThan(text)) {
        error = "malformed JSON: " + engine::json::TooDeepMessage();
        return nullptr;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // which carries no message, so the text is obtained separately below.
    doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        // Syntax errors and numbers beyond a double alike. Drop the
        // library's "[json.exception.parse_error.101] " prefix.
        std::string what = engine::json::ParseErrorText(text);
        const auto close = what.find("] ");
        // Skips the two characters "] " as well. Without that marker the message is kept whole.
        if (close != std::string::npos) what = what.substr(close + 2);
        error = "malformed JSON: " + what;
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "top level must be an object {\"ls\": [...]}, " + Found(doc);
        return nullptr;
    }
    const auto ls = doc.find("ls");
    if (ls == doc.end()) {
        error = "top level has no member \"ls\"";
        return nullptr;
    }
    if (!ls->is_array()) {
        error = "member \"ls\" must be an array of rows, " + Found(*ls);
        return nullptr;
    }
    return &*ls;
}

bool Read(const Json& value, int32_t& out, std::string& fault) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. A huge one such as 18446744073709551615 would turn into -1 as int64_t and pass the
    // range check.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) {
            fault = "is out of the 32-bit integer range, " + Found(value);
            return false;
        }
        out = static_cast<int32_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto s = value.get<int64_t>();
        if (s < lo || s > hi) {
            fault = "is out of the 32-bit integer range, " + Found(value);
            return false;
        }
        out = static_cast<int32_t>(s);
        return true;
    }
    // Floating-point literals end up here even when whole: 5.0 is refused, 5 is accepted.
    fault = "must be an integer, " + Found(value);
    return false;
}

bool Read(const Json& value, double& out, std::string& fault) {
    // Integers count as numbers too, so 3 is read as 3.0.
    if (!value.is_number()) {
        fault = "must be a number, " + Found(value);
        return false;
    }
    out = value.get<double>();
    return true;
}

bool Read(const Json& value, bool& out, std::string& fault) {
    if (!value.is_boolean()) {
        fault = "must be true or false, " + Found(value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool Read(const Json& value, std::string& out, std::string& fault) {
    if (!value.is_string()) {
        fault = "must be a string, " + Found(value);
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

bool Read(const Json& value, std::vector<int32_t>& out, std::string& fault) {
    return ReadList(value, out, "integers", fault);
}

bool Read(const Json& value, std::vector<double>& out, std::string& fault) {
    return ReadList(value, out, "numbers", fault);
}

std::string KeyLabel(std::string_view keyName, int32_t key) {
    return std::string(keyName) + " " + std::to_string(key);
}

std::string KeyLabel(std::string_view keyName, const std::string& key) {
    // String keys are quoted, which keeps an empty key or one with spaces visible in the message.
    return std::string(keyName) + " \"" + key + "\"";
}

// The index counts from zero, so the first row is ls[0], whatever its key is.
std::string RowLabel(std::size_t index) { return "ls[" + std::to_string(index) + "]"; }

}  // namespace table_detail
