// The names in one folder, each marked when the listing itself says it is a
// plain file; a link or an entry of unknown kind is left for a stat to tell.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FolderEntry {
    std::string name;
    bool plainFile = false;
};

// Absent when the folder cannot be read; empty when it is not there.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder);

namespace detail {
// The platform's own quicker listing, where it has one: true when it answered.
bool ListFolderNatively(const std::string& folder, std::optional<std::vector<FolderEntry>>& out);
}  // namespace detail

}  // namespace engine
