#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

// A behaviour hears the contacts of the layers it asks for, and a contact that nobody on either
// side hears is passed over; what is heard comes exactly as before.

namespace {

constexpr int c_LayerA = 3;
constexpr int c_LayerB = 4;
constexpr uint32_t c_Everything = ~uint32_t{0};

struct HearingCase {
    const char* name;
    uint32_t layersA;  // what A's spy hears
    uint32_t layersB;
    Calls enters;  // expected on touching; the exits mirror them
};

void PrintTo(const HearingCase& c, std::ostream* out) { *out << c.name; }

Calls Mirror(const Calls& enters) {
    Calls exits;
    for (std::string call : enters) exits.push_back(call.replace(call.find("Enter"), 5, "Exit"));
    return exits;
}

// A behaviour with no contact calls of its own, on the same object as a spy.
class Bystander : public Behaviour {};

class ContactHearingTest : public PhysicsFixture, public ::testing::WithParamInterface<HearingCase> {
protected:
    void Place(bool trigger) {
        a_ = &Sphere("A", {0, 0, 0}, 0.5f, trigger, BodyKind::Kinematic);
        b_ = &Sphere("B", {0.6f, 0, 0}, 0.5f, trigger, BodyKind::Dynamic);
        a_->SetLayer(c_LayerA);
        b_->SetLayer(c_LayerB);
        a_->AddComponent<Bystander>();
        b_->AddComponent<Bystander>();
        SpyOf(*a_).SetContactLayers(GetParam().layersA);
        SpyOf(*b_).SetContactLayers(GetParam().layersB);
    }
    GameObject* a_ = nullptr;
    GameObject* b_ = nullptr;
};

TEST_P(ContactHearingTest, TriggersAreHeardByTheLayersAskedFor) {
    Place(true);
    Step();
    EXPECT_EQ(TakeLog(), GetParam().enters);
    EXPECT_EQ(world().PairCount(), 1u) << "a contact nobody hears is still a contact";
    b_->GetTransform().SetPosition({0, 0, 30});
    Step();
    EXPECT_EQ(TakeLog(), Mirror(GetParam().enters));
}

TEST_P(ContactHearingTest, CollisionsAreHeardByTheLayersAskedFor) {
    Place(false);
    Step();
    Calls enters;
    for (std::string call : GetParam().enters) enters.push_back(call.replace(call.find("Trigger"), 7, "Collision"));
    EXPECT_EQ(TakeLog(), enters);
    b_->GetTransform().SetPosition({0, 0, 30});
    Step();
    EXPECT_EQ(TakeLog(), Mirror(enters));
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ContactHearingTest,
    ::testing::Values(
        HearingCase{"EveryLayerByDefault", c_Everything, c_Everything, {"A.TriggerEnter(B)", "B.TriggerEnter(A)"}},
        HearingCase{"AHearsOnlyItsOtherLayer", Physics::LayerMaskOf(c_LayerB), c_Everything,
                    {"A.TriggerEnter(B)", "B.TriggerEnter(A)"}},
        HearingCase{"AHearsAnotherLayerOnly", Physics::LayerMaskOf(7), c_Everything, {"B.TriggerEnter(A)"}},
        HearingCase{"BHearsItsOwnLayerOnly", c_Everything, Physics::LayerMaskOf(c_LayerB), {"A.TriggerEnter(B)"}},
        HearingCase{"NeitherHearsTheOther", 0, Physics::LayerMaskOf(c_LayerB), {}}),
    [](const ::testing::TestParamInfo<HearingCase>& info) { return std::string(info.param.name); });

// What a side hears is looked at again when a behaviour's layers change or a receiver joins.
TEST_F(PhysicsFixture, HearingFollowsChangedLayersAndNewReceivers) {
    GameObject& a = Sphere("A", {0, 0, 0}, 0.5f, true, BodyKind::Kinematic);
    GameObject& b = Sphere("B", {0.6f, 0, 0}, 0.5f, true, BodyKind::Kinematic, false);
    a.SetLayer(c_LayerA);
    b.SetLayer(c_LayerB);
    SpyOf(a).SetContactLayers(0);
    Step();
    EXPECT_EQ(TakeLog(), Calls{}) << "A hears nothing and B has no receiver";

    SpyOf(a).SetContactLayers(Physics::LayerMaskOf(c_LayerB));
    b.GetTransform().SetPosition({0, 0, 30});
    Step();
    EXPECT_EQ(TakeLog(), Calls{"A.TriggerExit(B)"});

    b.AddComponent<ContactSpy>(log, "B").SetContactLayers(Physics::LayerMaskOf(c_LayerA));
    b.GetTransform().SetPosition({0.6f, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

}  // namespace
