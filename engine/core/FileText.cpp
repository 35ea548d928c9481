#include "engine/core/FileText.h"

#include <cstdio>
#include <memory>

namespace engine {

std::optional<std::string> ReadFileText(const std::string& path) {
    std::optional<std::string> read;
    if (detail::ReadFileNatively(path, read)) return read;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string text;
    char chunk[64 * 1024];
    // Read to the end rather than trusting a size taken up front: the file
    // may be a pipe, or still growing.
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        text.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

}  // namespace engine
