/*
 * Runs transfers against a server in the test process, a silent socket and temporary files, and
 * checks body, status and error text. An HttpGet is under way once constructed; Finish polls Done
 * with a time limit, and the results are read after that. A failed request must give an error text
 * and an empty body. The last test reads the memory map of a fresh process to see when libcurl is
 * loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/net/HttpGet.h"
#include "tests/net/LocalHttpServer.h"

using engine::HttpGet;

namespace {

// Polls the way a frame loop does, with a bound so a hang fails the test.
bool Finish(HttpGet& get, double seconds = 10) {
    // The steady clock does not jump when the system time is changed, so the limit holds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!get.Done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::filesystem::path TempFile(const std::string& name, const std::string& text) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(HttpGet, FetchesAnHttpReplyAndItsStatus) {
    LocalHttpServer server;
    // Set before the request is made; otherwise the server could already have answered 404.
    server.Set("/settings.json", {200, R"({"isChosen": 3})"});
    HttpGet get(server.Url("/settings.json"));
    ASSERT_TRUE(Finish(get));
    EXPECT_TRUE(get.Succeeded()) << get.Error();
    EXPECT_EQ(get.Text(), R"({"isChosen": 3})");
    EXPECT_EQ(get.Status(), 200);
    EXPECT_EQ(get.Error(), "");
}

TEST(HttpGet, FetchesALocalFile) {
    const auto path = TempFile("ls-httpget", "hello");
    HttpGet get("file://" + path.string());
    ASSERT_TRUE(Finish(get));
    EXPECT_TRUE(get.Succeeded()) << get.Error();
    EXPECT_EQ(get.Text(), "hello");
    std::filesystem::remove(path);
}

TEST(HttpGet, FailedRequestsGiveAnErrorTextAndNoBody) {
    LocalHttpServer server;
    server.Set("/big.json", {200, std::string(5000, 'x')});
    server.Set("/gone.json", {404, "the error page is not the reply"});
    struct Case {
        std::string name;
        std::string url;
        std::string errorHas;
        // 0 where no HTTP reply came. A reply that is turned down keeps its status: 404 for the
        // missing page, 200 for the body that is too large.
        long status;
        engine::HttpGetOptions options;
    };
    // The large body has 5000 bytes against a limit of 1000, with 15 seconds allowed. Some error
    // texts are matched without their first letter, so its case does not matter.
    const Case cases[] = {
        {"not found", server.Url("/gone.json"), "404", 404, {}},
        {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/x", "connect", 0, {}},
        {"too large", server.Url("/big.json"), "larger than 1000 bytes", 200, {1000, 15}},
        {"no address", "", "no address given", 0, {}},
        {"protocol not allowed", "ftp://127.0.0.1/x", "rotocol", 0, {}},
        {"missing file", "file:///nonexistent/ls-httpget-missing.json", "file", 0, {}},
    };
    for (const Case& c : cases) {
        HttpGet get(c.url, c.options);
        ASSERT_TRUE(Finish(get)) << c.name;
        EXPECT_FALSE(get.Succeeded()) << c.name;
        EXPECT_NE(get.Error().find(c.errorHas), std::string::npos) << c.name << ": " << get.Error();
        EXPECT_EQ(get.Text(), "") << c.name;
        EXPECT_EQ(get.Status(), c.status) << c.name;
    }
}

TEST(HttpGet, ASilentServerLeavesTheRequestPendingUntilItTimesOut) {
    // Listens but never answers: the kernel completes the connection.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads it back for the
    // address.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    // Up to 1 MiB of reply (1 shifted by 20 bits is 1048576 bytes) and 0.3 seconds of time.
    HttpGet get(url, {1u << 20, 0.3f});
    int pendingPolls = 0;
    // A 0.3 second limit needs at most about 150 polls of 2 ms; the bound of 100000 only ends a
    // request that never times out.
    while (!get.Done() && pendingPolls < 100000) {
        ++pendingPolls;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(pendingPolls, 0);  // each poll came back while the reply was outstanding
    EXPECT_FALSE(get.Succeeded());
    EXPECT_NE(get.Error().find("imed out"), std::string::npos) << get.Error();

    {
        // The silent socket is still open, so the request is unfinished when the block ends. The
        // destructor must give it up without hanging.
        HttpGet cancelled(url);  // destroyed while under way
        EXPECT_FALSE(cancelled.Done());
    }
    ::close(silent);
}

namespace {

// Each line of the map names the file behind one mapping. A part of the name is enough, so a
// library file with a version suffix is found too.
bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

}  // namespace

// A game with no address to fetch never maps libcurl and what it pulls in.
TEST(HttpGetDeathTest, LibcurlIsOpenedByTheFirstTransferOnly) {
    // A fresh process, so no earlier test has opened it already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process exits with 0 only if all four observations hold. It prints them first, so
    // a failure shows which one was wrong, and the parent also matches that line.
    EXPECT_EXIT(
        {
            const bool atStart = Mapped("libcurl");
            HttpGet none("");
            const bool afterNoAddress = Mapped("libcurl");
            const auto path = TempFile("ls-httpget-lazy", "loaded");
            HttpGet get("file://" + path.string());
            const bool fetched = Finish(get) && get.Text() == "loaded";
            std::filesystem::remove(path);
            std::fprintf(stderr, "at start %d, after no address %d, after a transfer %d, fetched %d\n", atStart,
                         afterNoAddress, Mapped("libcurl"), fetched);
            std::exit(!atStart && !afterNoAddress && Mapped("libcurl") && fetched ? 0 : 1);
        },
        testing::ExitedWithCode(0), "at start 0, after no address 0, after a transfer 1, fetched 1");
}
