// A child keeps buying in the shop (six gene slots, five weapons, then a
// one-save reset and again), reporting each purchase once its save point
// has returned, and is killed at random moments. After each kill the stored
// profile must hold every reported purchase, at most one more, and exactly
// the gold and diamonds those purchases cost: never paid without being
// kept, nor kept without being paid.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/shop/ShopFixture.h"

#include "game/meta/GeneShop.h"
#include "game/meta/ShopCore.h"
#include "game/meta/WeaponShop.h"

namespace {

constexpr int kSlots = 6, kWeapons = 5, kStepsPerCycle = kSlots + kWeapons + 1;
constexpr uint64_t kGold = 1000000000000ull, kDiamonds = 1000000000ull;

int ItemsOf(const TalentData& t, const WeaponData& w) { return t.OpenCount + int(w.WeaponIdList.size()) - 1; }

// Gold and diamonds of the first `items` purchases of a cycle.
ShopPrice CostOf(int items) {
    ShopPrice sum;
    for (int i = 0; i < items; ++i) {
        const int32_t store = i < kSlots ? i + 1 : WeaponTable::Find(i - kSlots + 2)->StoreID;
        const ShopPrice p = ShopCore::ChargedPrice(store);
        sum.gold += p.gold;
        sum.diamonds += p.diamonds;
    }
    return sum;
}

[[noreturn]] void Shop(const std::string& path, int fd) {
    if (!engine::KeyValueStore::OpenInstance(path)) _exit(3);
    UserData profile;
    profile.OnCreate();
    for (;;) {
        const int k = ItemsOf(profile.PlayerProperty(), profile.PlayerWeapon());
        bool ok;
        if (k < kSlots)
            ok = GeneShop::OpenNextSlot();
        else if (k < kSlots + kWeapons)
            ok = WeaponShop::Buy(k - kSlots + 2);
        else
            ok = profile.Purchase(0, 0, [&profile] {
                TalentData fresh;
                fresh.TalentQualiList = profile.PlayerProperty().TalentQualiList;
                profile.PlayerProperty() = fresh;
                profile.PlayerWeapon() = WeaponData{};
                ++profile.PlayerTask().KillEnemyCount;
            });
        if (!ok) _exit(4);
        const int64_t step = int64_t(profile.PlayerTask().KillEnemyCount) * kStepsPerCycle +
                             ItemsOf(profile.PlayerProperty(), profile.PlayerWeapon());
        if (write(fd, &step, sizeof step) != sizeof step) _exit(5);
    }
}

TEST_F(ShopTest, KilledRightAfterAPurchaseNeverLosesItNorItsPrice) {
    std::string dir = (std::filesystem::temp_directory_path() / "ls-shop-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/store.db";
    {
        // The wallet the children spend from, saved before the first of them starts.
        auto store = engine::KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        Userdata start = u->BuildRecord();
        start.Gold = kGold;
        start.Diamond = kDiamonds;
        ASSERT_EQ(ItemsOf(start.PlayerProperty.value(), start.PlayerWeapon.value()), 0);
        ASSERT_TRUE(store->SetString("userdata", engine::json::ToJsonText(start)));
    }
    const ShopPrice cycle = CostOf(kSlots + kWeapons);
    std::mt19937 rng(11);
    // The wallet is the step before the first purchase: a child killed after
    // saving its first purchase but before reporting it is one step ahead.
    int64_t reported = -1, lastSaved = 0;
    int lost = 0, torn = 0, kills = 0;
    for (; kills < 150; ++kills) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Shop(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, code " << WEXITSTATUS(status);
        int64_t v = 0;
        while (read(fds[0], &v, sizeof v) == sizeof v) reported = v;
        close(fds[0]);

        auto store = engine::KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        auto text = store->GetString("userdata");
        auto record = engine::json::ToObject<Userdata>(text ? *text : std::string());
        ASSERT_TRUE(record) << "the stored profile no longer reads";
        ASSERT_TRUE(record->PlayerProperty && record->PlayerWeapon && record->PlayerTask);
        const int items = ItemsOf(*record->PlayerProperty, *record->PlayerWeapon);
        const int64_t cycles = record->PlayerTask->KillEnemyCount;
        const int64_t saved = cycles * kStepsPerCycle + items;
        // Every reported purchase is kept; at most the one in flight is added.
        if (saved < reported || saved > std::max(reported, lastSaved) + 1) ++lost;
        const ShopPrice part = CostOf(items);
        const uint64_t spentGold = uint64_t(cycles) * cycle.gold + part.gold;
        const uint64_t spentDiamonds = uint64_t(cycles) * cycle.diamonds + part.diamonds;
        if (record->Gold != kGold - spentGold || record->Diamond != kDiamonds - spentDiamonds) ++torn;
        lastSaved = reported = saved;
    }
    std::printf("kills: %d, last step: %lld, lost: %d, torn: %d\n", kills, static_cast<long long>(lastSaved), lost,
                torn);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(lastSaved, kStepsPerCycle) << "the children got through at least one whole cycle";
    std::filesystem::remove_all(dir);
}

}  // namespace
