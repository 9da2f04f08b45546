#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

// The pair tests read what they need of a collider from a compact copy of its state. Each change
// below, made between two steps, must reach that copy before the next step's tests, and a slot
// that a new collider takes must carry nothing of the collider that had it before.

namespace {

class PairRecordTest;

struct RecordCase {
    const char* name;
    void (*change)(PairRecordTest& test);  // made after the walker has entered the area
    Calls expected;                        // what the step after the change reports
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

// A static trigger "Area" of radius 1 at the origin, and a kinematic "Walker" of radius 0.5 whose
// edge reaches into it.
class PairRecordTest : public PhysicsFixture, public ::testing::WithParamInterface<RecordCase> {
public:
    PairRecordTest() {
        area = &Sphere("Area", {0, 0, 0}, 1.0f, true);
        walker = &Sphere("Walker", {1.3f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    }

    // The walker leaves the world, and a step frees its slot for the next collider to join.
    void RemoveWalker() {
        scene().Destroy(walker);
        Step();
        ASSERT_TRUE(TakeLog().empty()) << "a collider leaving the world ends its contacts without calls";
    }

    GameObject* area = nullptr;
    GameObject* walker = nullptr;
    using PhysicsFixture::Box;
    using PhysicsFixture::Sphere;
};

TEST_P(PairRecordTest, TheNextStepTestsTheColliderAsItIsNow) {
    Step();
    ASSERT_EQ(TakeLog(), (Calls{"Area.TriggerEnter(Walker)", "Walker.TriggerEnter(Area)"}));
    GetParam().change(*this);
    Step();
    EXPECT_EQ(TakeLog(), GetParam().expected);
}

const Calls c_WalkerExits{"Area.TriggerExit(Walker)", "Walker.TriggerExit(Area)"};

INSTANTIATE_TEST_SUITE_P(
    Changes, PairRecordTest,
    ::testing::Values(
        RecordCase{"AreaStopsBeingATrigger",
                   // a kinematic body and a static solid do not meet
                   [](PairRecordTest& t) { t.area->GetComponent<SphereCollider>()->SetTrigger(false); },
                   c_WalkerExits},
        RecordCase{"RadiusShrinksOutOfTheArea",
                   [](PairRecordTest& t) { t.walker->GetComponent<SphereCollider>()->SetRadius(0.2f); },
                   c_WalkerExits},
        RecordCase{"WalkerGoesToALayerOutsideTheMask", [](PairRecordTest& t) { t.walker->SetLayer(40); },
                   c_WalkerExits},
        RecordCase{"BodyTurnsStaticAgainstAStaticTrigger",
                   [](PairRecordTest& t) { t.walker->GetComponent<Rigidbody>()->SetEnabled(false); }, c_WalkerExits},
        RecordCase{"ANewcomerTakesTheSlotAtTheSamePlace",
                   [](PairRecordTest& t) {
                       t.RemoveWalker();
                       t.Sphere("Newcomer", {1.3f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
                   },
                   Calls{"Area.TriggerEnter(Newcomer)", "Newcomer.TriggerEnter(Area)"}},
        RecordCase{"ABoxTakesTheSlotWhereTheWalkerWouldStillTouch",
                   // its bounds reach into the area's, its corner stays outside the sphere: it
                   // must be tested as the box it is, not as the walker's sphere
                   [](PairRecordTest& t) {
                       t.RemoveWalker();
                       t.Box("Crate", {0.85f, 0, 0.85f}, {0.2f, 0.2f, 0.2f}, false, BodyKind::Kinematic);
                   },
                   Calls{}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

}  // namespace
