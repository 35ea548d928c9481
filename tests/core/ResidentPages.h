// Resident bytes of this process's mappings, read from /proc/self/smaps:
// by the mapping that holds an address, or by the file a mapping is of.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace fixture {

// Sum of Rss over the mappings that `match` accepts (start, end, path).
template <class Match>
size_t ResidentBytes(Match match) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool in = false;
    size_t total = 0;
    while (std::getline(smaps, line)) {
        uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            std::string perms, offset, dev, inode, path;
            head >> perms >> offset >> dev >> inode;
            std::getline(head >> std::ws, path);
            in = match(start, end, path);
        } else if (in && line.rfind("Rss:", 0) == 0) {
            total += std::stoul(line.substr(4)) * 1024;
        }
    }
    return total;
}

inline size_t ResidentBytesAt(const void* p) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    return ResidentBytes([at](uintptr_t s, uintptr_t e, const std::string&) { return s <= at && at < e; });
}

inline size_t ResidentBytesOf(const std::string& file) {
    return ResidentBytes([&](uintptr_t, uintptr_t, const std::string& path) { return path == file; });
}

}  // namespace fixture
