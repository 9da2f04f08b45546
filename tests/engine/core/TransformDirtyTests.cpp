#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformWatcher.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;

// Which transforms a write marks, through a monster-like tree:
//   Root -> Body -> Flame -> Spark
//                -> Shadow
// every one watched, as the physics watches its colliders' transforms.

namespace {

enum Node { Root, Body, Flame, Spark, Shadow, c_NodeCount };
constexpr std::array<const char*, c_NodeCount> c_NodeNames = {"Root", "Body", "Flame", "Spark", "Shadow"};

// Counts its calls per transform; looking again (ClearWatchCall) is left to the steps.
class CountingWatcher : public TransformWatcher {
public:
    void OnWatchedTransformChanged(Transform& transform) override {
        for (int n = 0; n < c_NodeCount; ++n)
            if (transform.GetGameObject().Name() == c_NodeNames[n]) ++calls[n];
    }
    std::array<int, c_NodeCount> calls{};
};

enum class Act {
    Write,  // a new local position
    Read,   // the world position
    Look,   // the watcher looks: ClearWatchCall, then the world position, as a physics sync does
};

struct Step {
    Act act;
    Node node;
};

struct DirtyCase {
    const char* name;
    std::vector<Step> before;  // run first, then versions and calls are counted from zero
    std::vector<Step> steps;
    // after the steps: whether each transform's version grew, and how often the watcher heard of it
    std::array<bool, c_NodeCount> versionGrew;
    std::array<int, c_NodeCount> watcherCalls;
};

const std::vector<Step> c_ReadAndLookAtAll = {{Act::Look, Root}, {Act::Look, Body}, {Act::Look, Flame},
                                              {Act::Look, Spark}, {Act::Look, Shadow}};

const DirtyCase c_DirtyCases[] = {
    {"AWriteToTheRootReachesEveryTransformBelow", c_ReadAndLookAtAll, {{Act::Write, Root}},
     {true, true, true, true, true}, {1, 1, 1, 1, 1}},
    {"TwoWritesOfTheRootInAStepCallTheWatcherOncePerTransform", c_ReadAndLookAtAll,
     {{Act::Write, Root}, {Act::Write, Root}}, {true, true, true, true, true}, {1, 1, 1, 1, 1}},
    {"AWriteAfterTheWatcherLookedReachesEveryTransformAgain", c_ReadAndLookAtAll,
     {{Act::Write, Root}, {Act::Look, Spark}, {Act::Look, Shadow}, {Act::Look, Root}, {Act::Look, Body},
      {Act::Look, Flame}, {Act::Write, Root}},
     {true, true, true, true, true}, {2, 2, 2, 2, 2}},
    {"AWriteBelowLeavesTheTransformsAboveAndBesideAlone", c_ReadAndLookAtAll, {{Act::Write, Flame}},
     {false, false, true, true, false}, {0, 0, 1, 1, 0}},
    {"AWriteAboveAfterAWriteBelowStillReachesTheRestOfTheTree", c_ReadAndLookAtAll,
     {{Act::Write, Flame}, {Act::Write, Root}}, {true, true, true, true, true}, {1, 1, 1, 1, 1}},
    // reading the spark cleans its chain up to the root, and the shadow beside it stays unread:
    // its version has grown since it was last read, so the next write need not reach it
    {"AReadOfOneBranchMakesTheNextWriteReachThatBranchAgain", c_ReadAndLookAtAll,
     {{Act::Write, Root}, {Act::Look, Root}, {Act::Look, Body}, {Act::Look, Flame}, {Act::Look, Spark},
      {Act::Write, Root}},
     {true, true, true, true, true}, {2, 2, 2, 2, 1}},
    {"AWriteAfterTheWatcherLookedAtOneTransformTellsItOfThatOneAgain", c_ReadAndLookAtAll,
     {{Act::Write, Root}, {Act::Look, Body}, {Act::Write, Body}}, {true, true, true, true, true}, {1, 2, 1, 1, 1}},
    // a root's own pose needs no working out, so looking at it leaves its tree unread
    {"ALookedAtRootIsToldOfTheNextWriteAndItsUnreadTreeIsNot", c_ReadAndLookAtAll,
     {{Act::Write, Root}, {Act::Look, Root}, {Act::Write, Root}}, {true, true, true, true, true}, {2, 1, 1, 1, 1}},
    // counted from the second write only: what was read since the first grows again, the
    // unread shadow need not; the watcher has not looked, so it hears nothing more
    {"AReadWithoutTheWatcherLookingGrowsTheVersionsReadButCallsNoWatcher",
     {{Act::Look, Root}, {Act::Look, Body}, {Act::Look, Flame}, {Act::Look, Spark}, {Act::Look, Shadow},
      {Act::Write, Root}, {Act::Read, Spark}},
     {{Act::Write, Root}}, {true, true, true, true, false}, {0, 0, 0, 0, 0}},
};

class TransformDirtyTest : public enginetest::SceneFixture, public ::testing::WithParamInterface<DirtyCase> {
protected:
    TransformDirtyTest() {
        Transform* parents[c_NodeCount] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        const Node parentOf[c_NodeCount] = {Root, Root, Body, Flame, Body};
        for (int n = 0; n < c_NodeCount; ++n) {
            Transform* parent = n == Root ? nullptr : parents[parentOf[n]];
            nodes[n] = &scene().CreateObject(c_NodeNames[n], parent).GetTransform();
            nodes[n]->SetLocalPosition(vec3(0.0f, 1.0f, 0.0f));
            nodes[n]->Watch(watcher.WatcherId());
            parents[n] = nodes[n];
        }
    }
    ~TransformDirtyTest() override {
        for (Transform* node : nodes) node->Unwatch();
    }

    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            Transform& t = *nodes[step.node];
            switch (step.act) {
                case Act::Write: t.SetLocalPosition(t.LocalPosition() + vec3(1.0f, 0.0f, 0.0f)); break;
                case Act::Read: (void)t.Position(); break;
                case Act::Look:
                    t.ClearWatchCall();
                    (void)t.Position();
                    break;
            }
        }
    }

    CountingWatcher watcher;
    std::array<Transform*, c_NodeCount> nodes{};
};

TEST_P(TransformDirtyTest, AWriteMarksExactlyTheTransformsItMust) {
    const DirtyCase& c = GetParam();
    Run(c.before);
    std::array<uint64_t, c_NodeCount> versions{};
    for (int n = 0; n < c_NodeCount; ++n) versions[n] = nodes[n]->Version();
    watcher.calls = {};
    Run(c.steps);
    for (int n = 0; n < c_NodeCount; ++n) {
        EXPECT_EQ(nodes[n]->Version() > versions[n], c.versionGrew[n]) << c_NodeNames[n];
        EXPECT_EQ(watcher.calls[n], c.watcherCalls[n]) << c_NodeNames[n];
    }
    // whatever was marked, every pose follows every write: each node sits one unit above its
    // parent, moved along x by every write to it or above it
    for (int n = 0; n < c_NodeCount; ++n) {
        vec3 expected(0.0f);
        for (const Transform* t = nodes[n]; t; t = t->Parent()) expected += t->LocalPosition();
        const vec3 actual = nodes[n]->Position();
        EXPECT_FLOAT_EQ(actual.x, expected.x) << c_NodeNames[n];
        EXPECT_FLOAT_EQ(actual.y, expected.y) << c_NodeNames[n];
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, TransformDirtyTest, ::testing::ValuesIn(c_DirtyCases), testsupport::CaseName());

}  // namespace
