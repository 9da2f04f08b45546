/*
 * Checks the random source for repeatability and for its bounds. Equal seeds must replay equal
 * sequences, both in separate generators and in the global one that each new engine seeds. The
 * range and shape tests draw many samples from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> first, second, third;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextU32());
        second.push_back(b.NextU32());
        third.push_back(c.NextU32());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
    // Seeding again after 100 draws must drop all progress and start the sequence over.
    a.Seed(42);
    EXPECT_EQ(a.NextU32(), first[0]);
}

TEST(Random, TheEngineSeedsTheGlobalSource) {
    std::vector<int> runs[2];
    for (auto& run : runs) {
        EngineConfig config;
        config.seed = 7;
        // Each run builds its own engine, which seeds the global source anew. Without that, the
        // second run would carry on where the first stopped.
        Engine engine(config);
        for (int i = 0; i < 20; ++i) run.push_back(Random::Global().Range(0, 1000));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(Random, IntegerRangeIncludesTheLowEndAndExcludesTheHighEnd) {
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives its low end instead of failing.
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // This range is 2^32 - 1 wide, more than a signed int holds, so the width cannot be worked
        // out in int.
        int wide = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
}

TEST(Random, FloatRangesStayWithinTheirBounds) {
    Random random(9);
    float low = 1, high = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float r = random.Range(-3.0f, -1.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, -1.0f);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, PointsInsideTheUnitShapesStayInside) {
    Random random(11);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
    }
}

}  // namespace
