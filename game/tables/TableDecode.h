// JSON decoding shared by every table: the top-level {"ls":[...]} shape and
// strict reading of one member per declared type. Only table sources include
// it. Every fault becomes a message; no exception leaves these functions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace table_detail {
using Json = nlohmann::json;

// Parses the text into doc and returns its "ls" array, or null with error set.
const Json* ParseRowArray(std::string_view text, Json& doc, std::string& error);

// Each reader checks the JSON type; on a mismatch it fills fault and leaves
// out untouched. Integers stand in for doubles; nothing stands in for bools.
bool Read(const Json& value, int32_t& out, std::string& fault);
bool Read(const Json& value, double& out, std::string& fault);
bool Read(const Json& value, bool& out, std::string& fault);
bool Read(const Json& value, std::string& out, std::string& fault);
bool Read(const Json& value, std::vector<int32_t>& out, std::string& fault);
bool Read(const Json& value, std::vector<double>& out, std::string& fault);

// "Id 4", "Id \"voice_rifle\"".
std::string KeyLabel(std::string_view keyName, int32_t key);
std::string KeyLabel(std::string_view keyName, const std::string& key);
// "ls[3]"
std::string RowLabel(std::size_t index);
}  // namespace table_detail
