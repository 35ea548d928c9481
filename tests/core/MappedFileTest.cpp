/*
 * Compares mapped files byte for byte with the content written to disk, and checks how opening
 * fails and how resident memory is given back. Each test works in its own scratch folder, named
 * with the process id so that parallel runs do not collide.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/MappedFile.h"
#include "tests/core/ResidentPages.h"

namespace fs = std::filesystem;
using engine::MappedFile;

TEST(MappedFile, HoldsTheWholeFileAndOutlivesItsName) {
    const fs::path root = fs::temp_directory_path() / ("ls_mapped_" + std::to_string(getpid()));
    fs::create_directories(root);
    const std::string path = (root / "bytes.bin").string();
    std::string content(100000, '\0');
    // The factor 7 is odd, so the pattern runs through all 256 byte values before it repeats, and
    // a shifted or zeroed stretch would not match.
    for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7);
    // The temporary stream closes at the end of this statement, so the whole content is in the
    // file before it is mapped.
    std::ofstream(path, std::ios::binary) << content;

    auto file = MappedFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->mapped());
    ASSERT_EQ(file->size(), content.size());
    // The bytes stay readable after the file is gone (the mapping keeps it).
    fs::remove_all(root);
    EXPECT_EQ(std::memcmp(file->data(), content.data(), content.size()), 0);
}

TEST(MappedFile, MissingEmptyOrNotAFileIsAbsentWithAReason) {
    const fs::path root = fs::temp_directory_path() / ("ls_mapped_bad_" + std::to_string(getpid()));
    fs::create_directories(root);
    // Opening the stream and closing it at once creates a file of zero bytes.
    std::ofstream(root / "empty.bin").close();
    struct Case {
        fs::path path;
        const char* why;
    };
    for (const Case& c : {Case{root / "missing.bin", "cannot open"}, Case{root / "empty.bin", "empty file"},
                          Case{root, "not a regular file"}}) {
        std::string why;
        EXPECT_EQ(MappedFile::Open(c.path.string(), &why), nullptr) << c.path;
        // rfind with position 0 tests for a prefix, so the reason may go on with further detail.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.path << ": " << why;
    }
    fs::remove_all(root);
}

TEST(MappedFile, GivesBackThePagesReadAndReadsTheSameAfterwards) {
    const fs::path root = fs::temp_directory_path() / ("ls_mapped_release_" + std::to_string(getpid()));
    fs::create_directories(root);
    const std::string path = (root / "bytes.bin").string();
    std::string content(1 << 20, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 13 + 5);
    std::ofstream(path, std::ios::binary) << content;
    auto file = MappedFile::Open(path);
    ASSERT_TRUE(file && file->mapped());

    ASSERT_EQ(std::memcmp(file->data(), content.data(), content.size()), 0);  // every page read
    // Half of the 1048576 bytes is enough here: the test needs proof that pages were resident
    // before the release, not an exact figure.
    EXPECT_GE(fixture::ResidentBytesAt(file->data()), content.size() / 2);
    file->ReleaseResidentPages();
    EXPECT_EQ(fixture::ResidentBytesAt(file->data()), 0u);
    // The mapping stays valid after the release; reading it brings the pages back from the file,
    // which is why the folder is removed only afterwards.
    EXPECT_EQ(std::memcmp(file->data(), content.data(), content.size()), 0);
    fs::remove_all(root);
}
