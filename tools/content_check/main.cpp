// content_check [--content DIR] [--ids FILE]: proves the shipped tables fit
// what the game's code assumes. Exit 0 clean, 1 faults, 2 bad usage.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Paths.h"
#include "tools/content_check/ContentCheck.h"

int main(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    CheckOptions options;
    options.contentDir = engine::Paths::FindContentDir(self.string());
    options.textIdsFile = (self.parent_path() / "code_text_ids.txt").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--ids") && i + 1 < argc) {
            (arg == "--content" ? options.contentDir : options.textIdsFile) = argv[++i];
        } else {
            std::cerr << "usage: content_check [--content DIR] [--ids FILE]\n";
            return 2;
        }
    }
    return RunContentCheck(options, std::cout);
}
