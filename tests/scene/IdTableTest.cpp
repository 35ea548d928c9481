// The id table behind every object reference: after any mix of inserts and
// removals each live id finds its object and no removed id finds anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/scene/IdTable.h"

namespace {
struct Thing {
    uint32_t id = 0;
};

// Checks every id ever used against the reference, plus a few never used.
void ExpectSame(const engine::IdTable<Thing>& table, const std::unordered_map<uint32_t, Thing*>& want,
                uint32_t highest) {
    ASSERT_EQ(table.size(), want.size());
    for (uint32_t id = 0; id <= highest + 3; ++id) {
        auto it = want.find(id);
        ASSERT_EQ(table.Find(id), it == want.end() ? nullptr : it->second) << "id " << id;
    }
}
}  // namespace

TEST(IdTable, RandomInsertsAndRemovalsAgreeWithAPlainMap) {
    // Objects come and go the way a game makes them (rising ids, removals
    // anywhere), and with scattered ids; the live count hovers near the
    // table's fill limit, so probe runs are long and wrap around its end.
    for (const bool scattered : {false, true}) {
        for (const size_t around : {size_t(46), size_t(1500)}) {
            std::mt19937 rng(5);
            std::vector<Thing> things(20000);
            std::unordered_map<uint32_t, Thing*> want;
            std::vector<uint32_t> live;
            engine::IdTable<Thing> table;
            uint32_t made = 0, highest = 0;
            for (int step = 0; step < 12000; ++step) {
                const bool add = live.empty() || (made < things.size() && (live.size() < around || rng() % 2));
                if (add) {
                    Thing* t = &things[made++];
                    do t->id = scattered ? 1 + rng() % 50000 : made;
                    while (want.count(t->id));
                    highest = std::max(highest, t->id);
                    table.Insert(t->id, t);
                    want[t->id] = t;
                    live.push_back(t->id);
                } else {
                    const size_t k = rng() % live.size();
                    table.Erase(live[k]);
                    want.erase(live[k]);
                    live[k] = live.back();
                    live.pop_back();
                }
                if (step % 101 == 0) ExpectSame(table, want, highest);
            }
            ExpectSame(table, want, highest);
            for (uint32_t id : live) table.Erase(id);
            EXPECT_EQ(table.size(), 0u);
        }
    }
}

TEST(IdTable, RemovingWhatIsNotThereChangesNothingAndClearEmptiesIt) {
    engine::IdTable<Thing> table;
    Thing a, b;
    table.Erase(7);  // nothing in it yet
    table.Insert(1, &a);
    table.Insert(2, &b);
    table.Erase(3);
    table.Erase(0);
    EXPECT_EQ(table.Find(1), &a);
    EXPECT_EQ(table.Find(2), &b);
    EXPECT_EQ(table.Find(0), nullptr);
    table.Clear();
    EXPECT_EQ(table.Find(1), nullptr);
    table.Insert(3, &a);
    EXPECT_EQ(table.Find(3), &a);
}
