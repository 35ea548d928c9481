// The broadphase grid's storage: a crowd packing into a cell gives every
// cell that room, so walkers moving on into fresh cells do not allocate.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/physics/SpatialGrid.h"

using namespace engine;

namespace {

std::vector<uint32_t> Range(uint32_t from, uint32_t to) {
    std::vector<uint32_t> v(to - from);
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(SpatialGrid, ACrowdedCellGivesEveryCellItsRoomAndKeepsItsItems) {
    SpatialGrid grid(4.0f, 6);
    const CellRect packed{0, 0, 0, 0}, fresh{25, -40, 25, -40};
    ASSERT_NE(&grid.Bucket(0, 0), &grid.Bucket(25, -40)) << "the two cells must not share a bucket";
    for (uint32_t i = 0; i < 40; ++i) grid.Insert(i, packed);
    EXPECT_EQ(grid.Bucket(0, 0), Range(0, 40));
    EXPECT_GE(grid.room(), 40u);

    // The fresh cell fills as full without its storage moving once.
    const std::vector<uint32_t>& bucket = grid.Bucket(25, -40);
    const uint32_t* storage = bucket.data();
    for (uint32_t i = 100; i < 140; ++i) grid.Insert(i, fresh);
    EXPECT_EQ(bucket.data(), storage);
    EXPECT_EQ(bucket, Range(100, 140));

    // Emptied and refilled, a cell keeps the room it had.
    for (uint32_t i = 0; i < 40; ++i) grid.Remove(i, packed);
    EXPECT_TRUE(grid.Bucket(0, 0).empty());
    const uint32_t* kept = grid.Bucket(0, 0).data();
    for (uint32_t i = 0; i < 40; ++i) grid.Insert(i, packed);
    EXPECT_EQ(grid.Bucket(0, 0).data(), kept);
}

TEST(SpatialGrid, AnItemCoveringCellsThatShareABucketIsListedOnce) {
    SpatialGrid grid(1.0f, 1);  // two buckets: a wide item covers both many times over
    const CellRect wide{-4, -4, 4, 4};
    grid.Insert(7, wide);
    grid.Insert(8, wide);
    for (int x = -4; x <= 4; ++x) EXPECT_EQ(grid.Bucket(x, 0).size(), 2u) << "cell " << x;
    grid.Remove(7, wide);
    for (int x = -4; x <= 4; ++x) EXPECT_EQ(grid.Bucket(x, 0), std::vector<uint32_t>{8}) << "cell " << x;
}

}  // namespace
