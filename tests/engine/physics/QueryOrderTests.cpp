#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

// What a step hands out does not depend on where its colliders lie, nor on the order it looks
// at them in: the calls come pair by pair in the order the colliders joined the world, wherever
// they lie and whichever of them moved.

namespace {

struct LayoutCase {
    const char* name;
    std::vector<vec3> places;  // of the spheres, in the order they join the world
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class QueryOrderTest : public PhysicsFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    static constexpr float c_Radius = 0.5f;

    static std::string NameOf(size_t i) {
        std::string name = "S";
        name += std::to_string(i);
        return name;
    }

    // The calls of the pairs closer than two radii, pair by pair in the order their spheres
    // joined: the one that joined first hears first.
    Calls Expected(const std::string& event) const {
        const std::vector<vec3>& places = GetParam().places;
        Calls calls;
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j) {
                if (glm::distance(places[i], places[j]) >= 2.0f * c_Radius) continue;
                calls.push_back(NameOf(i) + "." + event + "(" + NameOf(j) + ")");
                calls.push_back(NameOf(j) + "." + event + "(" + NameOf(i) + ")");
            }
        return calls;
    }
};

TEST_P(QueryOrderTest, CallsComeInTheOrderTheCollidersJoinedWhereverTheyLie) {
    const std::vector<vec3>& places = GetParam().places;
    std::vector<GameObject*> spheres;
    for (size_t i = 0; i < places.size(); ++i)
        spheres.push_back(&Sphere(NameOf(i), places[i], c_Radius, true, BodyKind::Kinematic));

    Step();
    const Calls enters = Expected("TriggerEnter");
    ASSERT_FALSE(enters.empty()) << "the layout must hold touching spheres";
    EXPECT_EQ(TakeLog(), enters);
    EXPECT_EQ(world().PairCount(), enters.size() / 2);

    // all of them move away from one another at once, the last joined the farthest west
    for (size_t i = 0; i < spheres.size(); ++i)
        spheres[i]->GetTransform().SetPosition({-10.0f * static_cast<float>(i), 0, 40});
    Step();
    EXPECT_EQ(TakeLog(), Expected("TriggerExit"));
    EXPECT_EQ(world().PairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, QueryOrderTest,
    ::testing::Values(
        LayoutCase{"ARowJoinedFromWestToEast", {{0, 0, 0}, {0.8f, 0, 0}, {1.6f, 0, 0}, {2.4f, 0, 0}, {3.2f, 0, 0}}},
        LayoutCase{"ARowJoinedFromEastToWest", {{3.2f, 0, 0}, {2.4f, 0, 0}, {1.6f, 0, 0}, {0.8f, 0, 0}, {0, 0, 0}}},
        LayoutCase{"AKnotAcrossTheOriginJoinedInNoOrder",
                   {{0.3f, 0, -0.3f}, {-0.3f, 0, 0.3f}, {-0.3f, 0, -0.3f}, {0.3f, 0, 0.3f}, {0, 0, 0.9f}, {-0.9f, 0, 0}}},
        LayoutCase{"TwoKnotsFarApartJoinedInTurn",
                   {{-300, 0, 200}, {300, 0, -200}, {-300.6f, 0, 200.4f}, {300.5f, 0, -199.5f}, {-299.5f, 0, 199.4f},
                    {299.4f, 0, -200.6f}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
