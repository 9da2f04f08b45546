#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/PackedGrid.h"

using namespace engine;

namespace {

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
};

class PackedGridTest : public ::testing::TestWithParam<GridCase> {};

// What a search must find, by looking at every item.
std::map<uint32_t, int> BruteForce(const std::vector<Item>& items, const Bounds& query, uint32_t mask) {
    std::map<uint32_t, int> found;
    for (const Item& item : items)
        if (!item.removed && (item.layerBit & mask) && item.bounds.Overlaps(query)) found[item.id] = 1;
    return found;
}

TEST_P(PackedGridTest, SearchFindsEveryOverlappingItemOnTheMaskOnce) {
    const GridCase& c = GetParam();
    Random random(11);
    auto randomBox = [&](float size) {
        const vec3 low(random.Range(-c.spread, c.spread), random.Range(-1.0f, 1.0f), random.Range(-c.spread, c.spread));
        return Bounds{low, low + vec3(random.Range(0.0f, size), random.Range(0.0f, 2.0f), random.Range(0.0f, size))};
    };
    std::vector<Item> items;
    auto makeItem = [&] {
        const uint32_t id = static_cast<uint32_t>(items.size()) * 3 + 1;  // ids need not be dense
        items.push_back({id, randomBox(c.maxSize), uint32_t{1} << random.Range(0, 4)});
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
            grid.Remove(items[i].id);
            items[i].removed = true;
        }
    for (int i = 0; i < c.addAfterBuild; ++i) {
        const Item item = makeItem();
        grid.Add(item.id, item.bounds, item.layerBit);
    }

    for (int q = 0; q < 200; ++q) {
        const Bounds query = randomBox(random.Range(0.1f, 6.0f));
        const uint32_t mask = q % 5 == 0 ? ~uint32_t{0} : random.Range(1, 15);
        std::map<uint32_t, int> seen;
        grid.ForEachOverlapping(query, mask, [&](uint32_t id) { ++seen[id]; });
        ASSERT_EQ(seen, BruteForce(items, query, mask)) << "search " << q;
    }
    // everything on the mask, for rays
    std::map<uint32_t, int> all;
    grid.ForEach(1u, [&](uint32_t id) { ++all[id]; });
    std::map<uint32_t, int> expected;
    for (const Item& item : items)
        if (!item.removed && (item.layerBit & 1u)) expected[item.id] = 1;
    EXPECT_EQ(all, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, PackedGridTest,
    ::testing::Values(GridCase{"Crowd", 6.0f, 1.2f, 600, 0, 0},
                      GridCase{"ItemsWiderThanTheCellsAreKeptLoose", 10.0f, 8.0f, 300, 0, 0},
                      GridCase{"SpreadTooWideForTheCellCountTakesBiggerCells", 20000.0f, 3.0f, 400, 0, 0},
                      GridCase{"RemovedItemsAreNotFound", 8.0f, 1.5f, 400, 3, 0},
                      GridCase{"ItemsAddedAfterTheBuildAreFoundAtOnce", 8.0f, 1.5f, 300, 4, 50},
                      GridCase{"EmptyBuildWithLateArrivals", 8.0f, 1.5f, 0, 0, 40}),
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
    grid.ForEachOverlapping({vec3(-10.0f), vec3(10.0f)}, 1u, [&](uint32_t id) { found.push_back(id); });
    EXPECT_EQ(found, std::vector<uint32_t>{9});
    grid.Remove(7);  // an id of an old build changes nothing
    found.clear();
    grid.ForEachOverlapping({vec3(-10.0f), vec3(10.0f)}, 1u, [&](uint32_t id) { found.push_back(id); });
    EXPECT_EQ(found, std::vector<uint32_t>{9});
}

}  // namespace
