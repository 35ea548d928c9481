#include "engine/resources/Resources.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FileText.h"
#include "engine/core/FolderListing.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fs = std::filesystem;

namespace engine::Resources {
namespace {

// The names in each content folder, read once per content root. A path whose
// name is not listed is a miss, and a name listed as a plain file a hit,
// without asking the file system: a resource lookup tries up to four names,
// and on the web every stat is a call out to the file layer (a miss a thrown
// error in node's). Content does not change while the game runs.
class FolderListings {
public:
    bool IsFile(const fs::path& file) {
        switch (Lookup(file)) {
        case Entry::Missing: return false;
        case Entry::File: return true;
        case Entry::Ask: break;
        }
        std::error_code ec;
        return fs::is_regular_file(file, ec);
    }

private:
    // What the listing says of one name; `Ask`: only a stat can tell.
    enum class Entry { Missing, File, Ask };
    struct Listing {
        bool known = false;  // false: the folder could not be read; ask each time
        std::unordered_set<std::string> files;   // regular files, by the listing's own type
        std::unordered_set<std::string> others;  // folders, and links not followed yet
    };

    Entry Lookup(const fs::path& file) {
        const std::string name = file.filename().string();
        if (name.empty()) return Entry::Ask;
        std::lock_guard lock(mutex_);
        if (generation_ != Paths::ContentDirGeneration()) {
            folders_.clear();
            generation_ = Paths::ContentDirGeneration();
        }
        auto [it, fresh] = folders_.try_emplace(file.parent_path().string());
        if (fresh) it->second = Read(file.parent_path());
        const Listing& listing = it->second;
        if (!listing.known || listing.others.count(name)) return Entry::Ask;
        return listing.files.count(name) ? Entry::File : Entry::Missing;
    }

    static Listing Read(const fs::path& folder) {
        Listing listing;
        const auto entries = ListFolder(folder.string());
        if (!entries) return listing;
        listing.known = true;
        for (const FolderEntry& e : *entries) (e.plainFile ? listing.files : listing.others).insert(e.name);
        return listing;
    }

    std::mutex mutex_;
    unsigned generation_ = ~0u;
    std::unordered_map<std::string, Listing> folders_;
};

bool IsContentFile(const fs::path& file) {
    // Never destroyed: a lookup during shutdown still finds it.
    static FolderListings* listings = new FolderListings;
    return listings->IsFile(file);
}

}  // namespace

std::string ResolvePath(std::string_view path, std::string_view extension) {
    if (path.empty() || path.find("..") != std::string_view::npos) return {};
    const fs::path base = fs::path(Paths::ContentDir()) / std::string(path);
    if (!extension.empty()) {
        fs::path p = base;
        p += std::string(extension);
        if (IsContentFile(p)) return p.string();
    }
    if (IsContentFile(base)) return base.string();
    for (const char* ext : {".json", ".txt"}) {
        fs::path p = base;
        p += ext;
        if (IsContentFile(p)) return p.string();
    }
    return {};
}

bool Exists(std::string_view path, std::string_view extension) {
    return !ResolvePath(path, extension).empty();
}

std::optional<std::string> LoadText(std::string_view path) {
    const std::string file = ResolvePath(path);
    if (file.empty()) return std::nullopt;
    std::optional<std::string> text = ReadFileText(file);
    if (!text) Log::Error("cannot read " + file);
    return text;
}

}  // namespace engine::Resources
