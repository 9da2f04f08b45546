/*
 * Compares the grid's searches with a plain look at every item. Each case fills a grid and a list
 * with the same random items, finishes the build, then removes and adds some in both. Searches
 * with random boxes and masks must agree with the list, and so must a walk over everything on a
 * mask. A last test reuses one grid for two builds. The order is Clear, Add, Finish, and only then
 * the late Remove and Add calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/PackedGrid.h"

using namespace engine;

namespace {

// The test's own record of what the grid was given. A removed item stays in the list with its flag
// set, so later items still get fresh ids from the list's size.
struct Item {
    uint32_t id;
    Bounds bounds;
    uint32_t layerBit;
    bool removed = false;
};

struct GridCase {
    const char* name;
    float spread;      // items lie within +-spread on x and z
    float maxSize;     // and are up to this wide
    int count;
    int removeEvery;   // every n-th item is taken out after the build (0: none)
    int addAfterBuild; // items added once the grid is built
    int layers = 4;    // items are on one of this many layers
    int straySpread = 0;  // every 10th item lies within +-this instead (0: none)
    bool mixedBits = false;  // every 7th item is on two layers, every 11th on none
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class PackedGridTest : public ::testing::TestWithParam<GridCase> {};

// What a search must find, by looking at every item.
std::map<uint32_t, int> BruteForce(const std::vector<Item>& items, const Bounds& query, uint32_t mask) {
    // Each match counts as 1. Compared with the counts gathered from the grid, a missing id, an
    // extra id and an id reported twice all make the maps differ.
    std::map<uint32_t, int> found;
    for (const Item& item : items)
        if (!item.removed && (item.layerBit & mask) && item.bounds.Overlaps(query)) found[item.id] = 1;
    return found;
}

TEST_P(PackedGridTest, SearchFindsEveryOverlappingItemOnTheMaskOnce) {
    const GridCase& c = GetParam();
    // A fixed seed, so a failing search comes up again under the same number when the test is
    // rerun.
    Random random(11);
    auto randomBox = [&](float size, float spread) {
        // This is the low corner; the box grows from it towards positive x, y and z, so an item
        // may reach past spread by up to its size.
        const vec3 low(random.Range(-spread, spread), random.Range(-1.0f, 1.0f), random.Range(-spread, spread));
        return Bounds{low, low + vec3(random.Range(0.0f, size), random.Range(0.0f, 2.0f), random.Range(0.0f, size))};
    };
    std::vector<Item> items;
    auto makeItem = [&] {
        const size_t n = items.size();
        const uint32_t id = static_cast<uint32_t>(n) * 3 + 1;  // ids need not be dense
        const bool stray = c.straySpread > 0 && n % 10 == 0;
        uint32_t layerBit = uint32_t{1} << random.Range(0, c.layers);
        if (c.mixedBits && n % 7 == 0) layerBit |= uint32_t{1} << 31;
        // Runs after the two-layer line and wins over it: item 7 gets bit 31 as a second layer,
        // while items 0 and 77, multiples of both 7 and 11, end up on none.
        if (c.mixedBits && n % 11 == 0) layerBit = 0;
        items.push_back({id, randomBox(c.maxSize, stray ? float(c.straySpread) : c.spread), layerBit});
        return items.back();
    };

    PackedGrid grid(0.5f);
    grid.Clear();
    for (int i = 0; i < c.count; ++i) {
        const Item item = makeItem();
        grid.Add(item.id, item.bounds, item.layerBit);
    }
    grid.Finish();
    if (c.removeEvery > 0)
        for (size_t i = 0; i < items.size(); i += static_cast<size_t>(c.removeEvery)) {
            // Goes by the id, not the index. With removeEvery 3, the indices 0, 3 and 6 take out
            // ids 1, 10 and 19.
            grid.Remove(items[i].id);
            items[i].removed = true;
        }
    // No second Finish follows, so the searches below must find these items without a rebuild.
    for (int i = 0; i < c.addAfterBuild; ++i) {
        const Item item = makeItem();
        grid.Add(item.id, item.bounds, item.layerBit);
    }

    for (int q = 0; q < 200; ++q) {
        // Where there are strays, every fourth search is spread as widely as they are; the others
        // stay around the crowd.
        const float spread = c.straySpread > 0 && q % 4 == 0 ? float(c.straySpread) : c.spread;
        const Bounds query = randomBox(random.Range(0.1f, 6.0f), spread);
        // The first match decides: q = 35 takes every bit, q = 7 only bit 31, and q = 1 a random
        // mix of the four lowest bits. In cases without mixedBits, bit 31 must find nothing.
        const uint32_t mask = q % 5 == 0 ? ~uint32_t{0} : q % 7 == 0 ? uint32_t{1} << 31 : random.Range(1, 15);
        std::map<uint32_t, int> seen;
        grid.ForEachOverlapping(query, mask, [&](uint32_t id) { ++seen[id]; });
        ASSERT_EQ(seen, BruteForce(items, query, mask)) << "search " << q;
    }
    // everything on the mask, for rays
    for (uint32_t mask : {1u, 6u, uint32_t{1} << 31, ~uint32_t{0}}) {
        std::map<uint32_t, int> all;
        grid.ForEach(mask, [&](uint32_t id) { ++all[id]; });
        std::map<uint32_t, int> expected;
        // An item without a layer bit is expected under no mask, not even the full one, and an
        // item on two layers is still expected once.
        for (const Item& item : items)
            if (!item.removed && (item.layerBit & mask)) expected[item.id] = 1;
        EXPECT_EQ(all, expected) << "mask " << mask;
    }
}

// Removal and late adding are combined in some rows: 400 items with every fifth taken out leave
// 320, and 20 late ones make 340. In the one-point row only x and z of the low corners coincide;
// heights and sizes still vary.
INSTANTIATE_TEST_SUITE_P(
    Builds, PackedGridTest,
    ::testing::Values(GridCase{"Crowd", 6.0f, 1.2f, 600, 0, 0},
                      GridCase{"DenseCrowdOnOneLayer", 3.0f, 0.9f, 800, 0, 0, 1},
                      GridCase{"SparseField", 60.0f, 1.0f, 150, 0, 0},
                      GridCase{"ManyLayersMixed", 6.0f, 1.2f, 600, 0, 0, 12},
                      GridCase{"ItemsOnTwoLayersOrNoneAreFoundByEachOfTheirs", 6.0f, 1.2f, 400, 5, 20, 4, 0, true},
                      GridCase{"StragglersFarFromTheCrowdAreFoundAtTheEdge", 5.0f, 0.9f, 600, 0, 0, 2, 200},
                      GridCase{"ItemsWiderThanTheCellsAreKeptLoose", 10.0f, 8.0f, 300, 0, 0},
                      GridCase{"SpreadTooWideForTheCellCountTakesBiggerCells", 20000.0f, 3.0f, 400, 0, 0},
                      GridCase{"RemovedItemsAreNotFound", 8.0f, 1.5f, 400, 3, 0},
                      GridCase{"ItemsAddedAfterTheBuildAreFoundAtOnce", 8.0f, 1.5f, 300, 4, 50},
                      GridCase{"EmptyBuildWithLateArrivals", 8.0f, 1.5f, 0, 0, 40},
                      GridCase{"AllAtOnePoint", 0.0f, 0.5f, 200, 4, 10}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(PackedGridBuildTest, ANewBuildForgetsTheLastOne) {
    PackedGrid grid(0.5f);
    grid.Clear();
    grid.Add(7, {vec3(0.0f), vec3(1.0f)}, 1u);
    grid.Finish();
    grid.Clear();
    grid.Add(9, {vec3(5.0f), vec3(6.0f)}, 1u);
    grid.Finish();
    std::vector<uint32_t> found;
    // The search box covers both items' places, so id 7 would show up here if the second Clear had
    // left it behind.
    grid.ForEachOverlapping({vec3(-10.0f), vec3(10.0f)}, 1u, [&](uint32_t id) { found.push_back(id); });
    EXPECT_EQ(found, std::vector<uint32_t>{9});
    grid.Remove(7);  // an id of an old build changes nothing
    found.clear();
    grid.ForEachOverlapping({vec3(-10.0f), vec3(10.0f)}, 1u, [&](uint32_t id) { found.push_back(id); });
    EXPECT_EQ(found, std::vector<uint32_t>{9});
}

}  // namespace
