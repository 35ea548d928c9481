// Resources by path under the content root: "config/Table_Weapon" is
// content/config/Table_Weapon.json. A missing resource yields absent and one
// log line, never an exception.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::Resources {
// Whole UTF-8 text of a resource; the extension is optional (".json" and
// ".txt" are tried when the bare path is not a file).
std::optional<std::string> LoadText(std::string_view path);
// The file a resource path resolves to, or empty when there is none.
std::string ResolvePath(std::string_view path, std::string_view extension = "");
bool Exists(std::string_view path, std::string_view extension = "");
}  // namespace engine::Resources
