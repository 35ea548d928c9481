#include "engine/resources/Resources.h"

#include <filesystem>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fs = std::filesystem;

namespace engine::Resources {

std::string ResolvePath(std::string_view path, std::string_view extension) {
    if (path.empty() || path.find("..") != std::string_view::npos) return {};
    const fs::path base = fs::path(Paths::ContentDir()) / std::string(path);
    std::error_code ec;
    if (!extension.empty()) {
        fs::path p = base;
        p += std::string(extension);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    for (const char* ext : {".json", ".txt"}) {
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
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
