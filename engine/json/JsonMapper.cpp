/*
 * Turns text into a JSON tree, with faults reported as messages, and a tree back into text. Both
 * public parse functions share ParseAs, which refuses blank and too deeply nested text before the
 * parser runs.
 */
#include "engine/json/JsonMapper.h"

#include "engine/json/JsonDepth.h"
#include "engine/json/ParseError.h"

#include <charconv>
#include <cstdlib>

namespace engine::json {
namespace {

template <class J> std::optional<J> ParseAs(std::string_view text, std::string* error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (error) *error = "empty text";
        return std::nullopt;
    }
    if (NestsDeeperThan(text)) {
        if (error) *error = TooDeepMessage();
        return std::nullopt;
    }
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    J tree = J::parse(text.begin(), text.end(), nullptr, false);
    if (tree.is_discarded()) {
        if (error) *error = ParseErrorText(text);
        return std::nullopt;
    }
    return tree;
}

template <class J> const char* Kind(const J& t) {
    switch (t.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "text";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

}  // namespace

std::optional<Tree> ParseTree(std::string_view text, std::string* error) {
    return ParseAs<Tree>(text, error);
}

std::optional<nlohmann::json> ParseUnorderedTree(std::string_view text, std::string* error) {
    return ParseAs<nlohmann::json>(text, error);
}

std::string Dump(const Tree& tree, int indent) {
    // The replace handler matters: the library's default one throws on invalid UTF-8.
    return tree.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

double FloatAsWritten(float v) {
    char buf[32];
    // Widening 0.8f directly gives about 0.800000012; its shortest text is "0.8", which reads back
    // as the double nearest 0.8. to_chars writes no terminator and strtod needs one, so it is
    // added by hand.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc()) return double(v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

namespace detail {
const char* KindName(const Tree& t) { return Kind(t); }
const char* KindName(const nlohmann::json& t) { return Kind(t); }
}  // namespace detail

}  // namespace engine::json
