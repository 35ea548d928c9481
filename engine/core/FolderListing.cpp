#include "engine/core/FolderListing.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
    std::optional<std::vector<FolderEntry>> listed;
    if (detail::ListFolderNatively(folder, listed)) return listed;
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        if (ec) return std::nullopt;
        return std::vector<FolderEntry>{};
    }
    std::vector<FolderEntry> entries;
    // The entries carry the kind the folder read gave; only a link costs a stat here.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const bool plainFile = !it->is_symlink(typeError) && it->is_regular_file(typeError) && !typeError;
        entries.push_back({it->path().filename().string(), plainFile});
    }
    if (ec) return std::nullopt;
    return entries;
}

}  // namespace engine
