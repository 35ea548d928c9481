// Whole text of a resource by path ("config/Table_Weapon"), read from the
// content folder. Absent when there is no such resource; never throws.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Txt {
std::optional<std::string> Get(std::string_view path);
}
