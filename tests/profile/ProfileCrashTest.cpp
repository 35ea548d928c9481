// A child spends and earns gold in a loop, each change a save point, and is
// killed at random moments. After each kill the saved profile must open,
// parse, and hold the gold the child last reported as saved (or the change in
// flight), with nothing set aside as unreadable.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/json/JsonMapper.h"
#include "tests/profile/ProfileFixture.h"

namespace {

std::string MakeTempDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "ls-profile-XXXXXX").string();
    return mkdtemp(dir.data()) ? dir : std::string();
}

TEST_F(ProfileTest, KilledWhileSavingNeverLosesOrTearsTheProfile) {
    const std::string dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/store.db";
    constexpr int kKills = 300;
    std::mt19937 rng(99);
    uint64_t lastReported = 0;
    int lost = 0, unreadable = 0;
    bool everSaved = false;
    for (int k = 0; k < kKills; ++k) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            if (!engine::KeyValueStore::OpenInstance(path)) _exit(3);
            UserData profile;
            profile.OnCreate();
            for (uint64_t i = 0;; ++i) {
                // Mostly earning, sometimes spending, as a run's settlement and the shop do.
                if (i % 5 == 4) profile.AddGold(-2);
                else profile.AddGold(3);
                uint64_t gold = profile.Gold();
                if (write(fds[1], &gold, sizeof gold) != sizeof gold) _exit(5);
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 25000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, code " << WEXITSTATUS(status);
        uint64_t v = 0;
        while (read(fds[0], &v, sizeof v) == sizeof v) lastReported = v;
        close(fds[0]);

        auto store = engine::KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        auto text = store->GetString("userdata");
        if (!text && !everSaved) continue;  // killed before the very first save
        everSaved = true;
        auto record = engine::json::ToObject<Userdata>(text ? *text : std::string());
        if (!record) {
            ++unreadable;
            continue;
        }
        for (const auto& key : store->Keys())
            if (key.find(".unreadable.") != std::string::npos) ++unreadable;
        const uint64_t gold = record->Gold;
        // The change in flight was +3 or -2 from the last reported value.
        if (gold != lastReported && gold != lastReported + 3 && gold + 2 != lastReported) ++lost;
        lastReported = gold;
    }
    std::printf("kills: %d, lost: %d, unreadable: %d, final gold: %llu\n", kKills, lost, unreadable,
                static_cast<unsigned long long>(lastReported));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(lastReported, 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
