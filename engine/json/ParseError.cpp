/*
 * Runs the JSON library's event parser over a text with a handler that builds no document and
 * keeps only an error message. The handler answers true to every value, so parsing goes on until
 * the text ends or the first fault stops it.
 */
#include "engine/json/ParseError.h"

#include <nlohmann/json.hpp>

namespace engine::json {
namespace {

// Accepts every value and keeps the first fault the parser reports.
class FaultRecorder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string fault;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // The text is copied because the exception belongs to the parser; returning false then
        // ends the parse.
        fault = e.what();
        return false;
    }
};

}  // namespace

std::string ParseErrorText(std::string_view text) {
    FaultRecorder recorder;
    // Parsing is strict by default, so "{} x" is a fault as well.
    nlohmann::json::sax_parse(text.begin(), text.end(), &recorder);
    return recorder.fault;
}

}  // namespace engine::json
