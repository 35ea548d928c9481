/*
 * Checks which addresses count as web addresses and how they are handed to a launcher, then the
 * quit flag and the writing and reading of PNG files. No browser is started: a guard swaps in a
 * recording function, and the tests look at the argument lists it collected. The image tests work
 * on files under the build directory, given by LS_BINARY_DIR.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/PngFile.h"

using namespace engine;

namespace {
std::vector<std::vector<std::string>> g_launched;
// Installed as a plain function pointer, so it has nowhere but a global to store its record.
// Returning true reports a successful launch to the caller.
bool RecordLaunch(const std::vector<std::string>& argv) {
    g_launched.push_back(argv);
    return true;
}
// Holds the recorder in place for one test. The destructor also runs when an ASSERT leaves the
// test early, so the recorder can't leak into the next one.
struct LauncherGuard {
    LauncherGuard() {
        g_launched.clear();
        App::SetLauncher(&RecordLaunch);
    }
    ~LauncherGuard() { App::SetLauncher(nullptr); }
};
}  // namespace

TEST(OpenUrl, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"https://example.org/a;b&c$(d)", true},  // shell characters are only text here
        {"", false},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org/\nrm", false},
        {"https://-n/evil", false},
        {"--help", false},
    };
    for (const Case& c : cases) EXPECT_EQ(App::IsWebUrl(c.url), c.ok) << c.url;
}

TEST(OpenUrl, HandsTheAddressToTheBrowserAsOneArgument) {
    LauncherGuard guard;
    const std::string url = "https://example.org/x?a=1;echo hi";  // blank makes it unsafe
    EXPECT_FALSE(App::OpenUrl(url));
    EXPECT_TRUE(g_launched.empty());

    const std::string good = "https://example.org/x?a=1;b=$(id)";
    EXPECT_TRUE(App::OpenUrl(good));
    ASSERT_EQ(g_launched.size(), 1u);
    // Exactly two entries, the program and the whole address: the ; and $( ) must stay inside one
    // argument and not be split.
    ASSERT_EQ(g_launched[0].size(), 2u);
    EXPECT_EQ(g_launched[0][0], "xdg-open");
    EXPECT_EQ(g_launched[0][1], good);
}

TEST(OpenUrl, RefusedAddressNeverReachesTheLauncher) {
    LauncherGuard guard;
    EXPECT_FALSE(App::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(App::OpenUrl("javascript:alert(1)"));
    EXPECT_TRUE(g_launched.empty());
}

TEST(QuitRequest, IsSetByQuitAndCleared) {
    // The flag belongs to the process, not to this test, so it is cleared before its first check.
    App::ClearQuitRequest();
    EXPECT_FALSE(App::QuitRequested());
    App::Quit();
    EXPECT_TRUE(App::QuitRequested());
    App::ClearQuitRequest();
    EXPECT_FALSE(App::QuitRequested());
}

TEST(PngFile, WrittenPixelsReadBackExactly) {
    const int w = 3, h = 2;
    std::vector<uint8_t> px(size_t(w * h * 4));
    // 13 is odd, so the 24 bytes all differ (7, 20, 33, 46 ...), and swapped channels or rows
    // would show, alpha included.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 13 + 7);
    const std::string path = std::string(LS_BINARY_DIR) + "/png_roundtrip.png";
    ASSERT_TRUE(WritePng(path, w, h, px.data()));
    auto img = ReadImageFile(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, w);
    EXPECT_EQ(img->height, h);
    EXPECT_EQ(img->pixels, px);
    std::remove(path.c_str());
}

TEST(PngFile, FailuresAreReportedNotFaked) {
    const uint8_t px[4] = {1, 2, 3, 4};
    // The four failures differ: a directory that does not exist, a width of zero, an absent file,
    // and bytes that are no image.
    EXPECT_FALSE(WritePng(std::string(LS_BINARY_DIR) + "/no/such/dir/x.png", 1, 1, px));
    EXPECT_FALSE(WritePng(std::string(LS_BINARY_DIR) + "/empty.png", 0, 1, px));
    EXPECT_FALSE(ReadImageFile(std::string(LS_BINARY_DIR) + "/missing.png"));
    const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(DecodeImageBytes(junk, sizeof junk));
}
