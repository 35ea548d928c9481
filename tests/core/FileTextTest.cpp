#include "engine/core/FileText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path ScratchFile(const char* name) {
    return fs::temp_directory_path() / ("ls_filetext_" + std::to_string(::getpid()) + "_" + name);
}

}  // namespace

// Sizes around the reader's chunk: empty, one short read, exactly a chunk, and
// several chunks with a tail. Bytes come back as written, NULs and CRs included.
TEST(FileText, ReadsEveryByteWhateverTheSize) {
    for (std::size_t size : {std::size_t(0), std::size_t(5), std::size_t(64 * 1024), std::size_t(200 * 1024 + 7)}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 31 + 7) % 256);
        const fs::path file = ScratchFile("sizes");
        std::ofstream(file, std::ios::binary) << bytes;
        const auto text = engine::ReadFileText(file.string());
        fs::remove(file);
        ASSERT_TRUE(text) << size;
        EXPECT_EQ(*text, bytes) << size;
    }
}

TEST(FileText, MissingFileOrFolderIsAbsent) {
    EXPECT_FALSE(engine::ReadFileText(ScratchFile("never-written").string()));
    EXPECT_FALSE(engine::ReadFileText(fs::temp_directory_path().string()));
}
