#pragma once
// The smallest content folder the tables load from, shared by the table and
// content-check suites.
#include <string>

inline const std::string kMinimal = std::string(LS_SOURCE_DIR) + "/tests/tables/fixtures/minimal";
