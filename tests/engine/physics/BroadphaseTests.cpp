/*
 * Compares the broad phase with a plain look at every item. One group of tests steps a physics
 * scene and rebuilds the overlapping pairs from trigger calls alone, then holds them against a
 * brute-force narrow-phase pass. The other drives a Broadphase directly through Set, Remove,
 * Commit and Query, beside a simple list of boxes that says what each search should visit. Random
 * scenes use fixed seeds. In between, smaller scenes cover a change of cell size and a collider at
 * an infinite position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/math/Random.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/Narrowphase.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

using PairSet = std::set<std::pair<std::string, std::string>>;

// Keeps the set of pairs its object is in, from the enter and exit calls alone.
class PairTracker : public Behaviour {
public:
    // The set is borrowed and shared by all trackers, so it must outlive them. Each object writes
    // its own name first, so an overlap of A and B is held twice, as (A, B) and (B, A).
    explicit PairTracker(PairSet& pairs) : pairs_(&pairs) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        EXPECT_TRUE(pairs_->insert({GetGameObject().Name(), other.GetGameObject().Name()}).second)
            << "second enter of " << GetGameObject().Name() << " with " << other.GetGameObject().Name();
    }
    void OnTriggerExit(Collider& other) override {
        EXPECT_EQ(pairs_->erase({GetGameObject().Name(), other.GetGameObject().Name()}), 1u)
            << "exit without enter of " << GetGameObject().Name() << " with " << other.GetGameObject().Name();
    }

private:
    PairSet* pairs_;
};

class BroadphaseTest : public PhysicsFixture {
protected:
    struct Item {
        GameObject* object;
        Collider* collider;
        bool hasBody;
    };

    // Drops the pairs that name the object on either side, because its partners get no exit call
    // either when it is deactivated.
    void Forget(const std::string& name) {
        for (auto it = tracked.begin(); it != tracked.end();)
            it = (it->first == name || it->second == name) ? tracked.erase(it) : std::next(it);
    }

    // Every pair the plain all-against-all test finds among the active items.
    PairSet BruteForce() const {
        PairSet out;
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = 0; j < items.size(); ++j) {
                // Both orders (i, j) and (j, i) are visited on purpose, to match the two entries
                // the trackers make for one overlap.
                const Item& a = items[i];
                const Item& b = items[j];
                if (i == j || !a.object->ActiveInHierarchy() || !b.object->ActiveInHierarchy()) continue;
                // Two colliders without a body never form a pair, even as triggers, so they are
                // left out here as well.
                if (!a.hasBody && !b.hasBody) continue;
                Contact contact;
                if (Narrowphase::Overlap(a.collider->ComputeWorldShape(), b.collider->ComputeWorldShape(), 0.0f,
                                         contact))
                    out.insert({a.object->Name(), b.object->Name()});
            }
        return out;
    }

    std::vector<Item> items;
    PairSet tracked;
};

TEST_F(BroadphaseTest, IncrementalPairsMatchAnAllAgainstAllTest) {
    Random random(7);
    auto randomPoint = [&] { return vec3(random.Range(-15.0f, 15.0f), random.Range(-1.0f, 1.0f), random.Range(-15.0f, 15.0f)); };
    for (int i = 0; i < 160; ++i) {
        const std::string name = fmt::format("I{}", i);
        auto& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(randomPoint());
        bool hasBody = random.Range(0, 3) == 0;
        if (hasBody) AddBody(object, BodyKind::Kinematic);
        Collider* collider;
        if (i == 0) {
            collider = &object.AddComponent<BoxCollider>(vec3(40, 1, 3));  // wider than the large-collider limit
        } else if (random.Range(0, 4) == 0) {
            collider = &object.AddComponent<BoxCollider>(
                vec3(random.Range(0.2f, 4.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 4.0f)));
            object.GetTransform().SetRotation(math::Euler(0, random.Range(0.0f, 360.0f), 0));
        } else {
            collider = &object.AddComponent<SphereCollider>(random.Range(0.1f, 2.5f));
        }
        collider->SetTrigger(true);
        object.AddComponent<PairTracker>(tracked);
        items.push_back({&object, collider, hasBody});
    }

    for (int step = 0; step < 60; ++step) {
        for (Item& item : items) {
            // Four of the twenty values change something, so most items stay as they were in a
            // step. That is what puts pairs kept from earlier steps to the test.
            int roll = random.Range(0, 20);
            if (roll == 0) {
                item.object->GetTransform().SetPosition(randomPoint());
            } else if (roll == 1) {
                item.object->GetTransform().Translate({random.Range(-0.7f, 0.7f), 0, random.Range(-0.7f, 0.7f)});
            } else if (roll == 2) {
                // A box that draws this roll is left unchanged.
                if (auto* sphere = dynamic_cast<SphereCollider*>(item.collider))
                    sphere->SetRadius(random.Range(0.1f, 3.0f));
            } else if (roll == 3) {
                bool active = item.object->ActiveSelf();
                // The pairs have to go before the item can come back: on its return it enters its
                // partners afresh, and a leftover pair would fail as a second enter.
                if (active) Forget(item.object->Name());  // leaves without exit calls
                item.object->SetActive(!active);
            }
        }
        Step();
        // Stops at the first difference, because the tracked set builds on the steps before it and
        // later mismatches would only repeat the first.
        ASSERT_EQ(tracked, BruteForce()) << "after step " << step;
    }
    EXPECT_GT(tracked.size(), 20u) << "the scene should be busy enough to mean something";
}

TEST_F(BroadphaseTest, CellSizeChangeKeepsEveryPairWithoutNewCalls) {
    Sphere("A", {0, 0, 0}, 1.0f, true);
    Sphere("B", {1.5f, 0, 0}, 1.0f, false, BodyKind::Kinematic);
    Sphere("C", {10, 0, 10}, 1.0f, true);
    Step();
    // A and B are 1.5 apart with radii that add up to 2, so they meet, and each side logs one
    // call. C is about 14 away.
    EXPECT_EQ(TakeLog().size(), 2u);
    // Nothing has moved, so placing the items anew in smaller cells must not show as exits and
    // enters.
    world().SetCellSize(0.25f);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    // B leaves A and lands 1 away from C within the same step. The exits are reported before the
    // enters.
    scene().Find("B")->GetTransform().SetPosition({10, 0, 9});
    Step();
    EXPECT_EQ(TakeLog(),
              (Calls{"A.TriggerExit(B)", "B.TriggerExit(A)", "B.TriggerEnter(C)", "C.TriggerEnter(B)"}));
    LogCapture capture;
    // A size of zero is refused with an error, and the size set before stays in force.
    world().SetCellSize(0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cell size"));
    EXPECT_FLOAT_EQ(world().CellSize(), 0.25f);
}

TEST_F(BroadphaseTest, ColliderWithNonFinitePlaceTakesNoPartAndSaysSoOnce) {
    LogCapture capture;
    Sphere("A", {0, 0, 0}, 1.0f, true);
    auto& lost = Sphere("Lost", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    lost.GetTransform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    // Three steps with the same bad position must give one message, not three.
    Step(3);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(capture.Count("not finite"), 1u);
    // Back at a finite position, the collider takes part again without being added anew.
    lost.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"A.TriggerEnter(Lost)", "Lost.TriggerEnter(A)"}));
}


// ---- searches of the structure itself, against a look at every item --------------------------

struct CrowdCase {
    const char* name;
    float spread;        // items lie within +-spread on x and z
    float maxSize;       // and are up to this wide
    int count;
    int layers;          // items are on one of this many layers
    int movingEvery;     // every n-th item moves at each step, the rest come to rest
    int wideEvery;       // every n-th item is wider than the grids take (0: none)
    int removeEvery;     // every n-th item is taken out after the steps (0: none)
    int lateArrivals;    // items put in after the last step, placed by a commit of their own
};

void PrintTo(const CrowdCase& c, std::ostream* os) { *os << c.name; }

class BroadphaseSearchTest : public ::testing::TestWithParam<CrowdCase> {};

TEST_P(BroadphaseSearchTest, EachSearchVisitsExactlyTheOverlappingItemsOnTheMaskOnce) {
    const CrowdCase& c = GetParam();
    Random random(23);
    struct Model {
        Bounds bounds;
        uint32_t layerBit = 0;
        bool present = false;
    };
    std::vector<Model> model;
    // The spread bounds only the low corner. The box grows from there towards positive x, y and z,
    // so it may reach beyond the spread.
    auto randomBox = [&](float size) {
        const vec3 low(random.Range(-c.spread, c.spread), random.Range(-1.0f, 1.0f), random.Range(-c.spread, c.spread));
        return Bounds{low, low + vec3(random.Range(0.05f, size), random.Range(0.1f, 2.0f), random.Range(0.05f, size))};
    };
    Broadphase broadphase(1.0f);
    // Adds an item or moves one that is already in, and keeps the model in step with the
    // structure. The layer is drawn only when the item is not present, so a moved item stays on
    // its layer.
    auto put = [&](uint32_t id) {
        // The model is indexed by id. Ids that were skipped get entries that are not present, and
        // a search must never visit them.
        if (model.size() <= id) model.resize(size_t(id) + 1);
        const bool wide = c.wideEvery > 0 && id % uint32_t(c.wideEvery) == 0;
        Model& m = model[id];
        m.bounds = randomBox(wide ? 3000.0f : c.maxSize);
        if (!m.present) m.layerBit = uint32_t{1} << random.Range(0, c.layers);
        m.present = true;
        broadphase.Set(id, m.bounds, m.layerBit);
    };
    const uint32_t count = static_cast<uint32_t>(c.count);
    for (uint32_t id = 0; id < count; ++id) put(id * 2);  // ids need not be dense
    broadphase.Commit(true);
    for (int step = 0; step < 3; ++step) {
        // The items that move take turns: with movingEvery 5, the steps move the indices whose
        // remainder by 5 is 0, 1 and 2, and those with 3 or 4 stay put from the first commit on.
        // With 1, everything moves in each step.
        for (uint32_t id = 0; id < count; ++id)
            if (c.movingEvery > 0 && id % uint32_t(c.movingEvery) == uint32_t(step) % uint32_t(c.movingEvery)) put(id * 2);
        broadphase.Commit(true);
    }
    if (c.removeEvery > 0)
        for (uint32_t id = 0; id < count; id += uint32_t(c.removeEvery)) {
            broadphase.Remove(id * 2);
            model[id * 2].present = false;
        }
    // New ids start above those in use: 400 items hold the even ids 0 to 798, so late arrivals
    // begin at 800.
    for (int i = 0; i < c.lateArrivals; ++i) put(count * 2 + uint32_t(i));
    broadphase.Commit(false);

    for (int q = 0; q < 300; ++q) {
        const Bounds query = randomBox(q % 10 == 0 ? 60.0f : random.Range(0.1f, 5.0f));  // some wider than the crowd
        // The drawn mask is never empty: with 3 layers it runs from 1 to 7. Every sixth search
        // asks for all layers at once.
        const uint32_t mask = q % 6 == 0 ? ~uint32_t{0} : uint32_t(random.Range(1, 1 << c.layers));
        std::map<uint32_t, int> seen;
        broadphase.Query(query, mask, [&](uint32_t id, Broadphase::Place place) {
            ++seen[id];
            // The place handed to the visitor must agree with what the structure says of the item
            // when asked directly.
            EXPECT_EQ(place, broadphase.PlaceOf(id)) << "item " << id;
        });
        // Every item whose box overlaps is visited once. What rests lies on the floor, so the
        // resting grid leaves its height to the exact tests: a resting item that overlaps on the
        // ground alone may be visited too, once at most.
        for (uint32_t id = 0; id < model.size(); ++id) {
            const Model& m = model[id];
            const bool wanted = m.present && (m.layerBit & mask);
            const Bounds& b = m.bounds;
            // The same overlap test on x and z only, with touching edges counted as overlapping.
            const bool onTheGround =
                b.min.x <= query.max.x && b.max.x >= query.min.x && b.min.z <= query.max.z && b.max.z >= query.min.z;
            const int times = seen.count(id) ? seen[id] : 0;
            if (wanted && b.Overlaps(query)) {
                ASSERT_EQ(times, 1) << "search " << q << ", item " << id;
            } else if (wanted && onTheGround && broadphase.PlaceOf(id) == Broadphase::Place::Resting) {
                ASSERT_LE(times, 1) << "search " << q << ", item " << id;
            } else {
                // Covers removed items, ids never used, layers outside the mask and boxes that
                // miss the query. An item that is not resting also lands here when it overlaps on
                // the ground but not in height.
                ASSERT_EQ(times, 0) << "search " << q << ", item " << id;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, BroadphaseSearchTest,
    ::testing::Values(CrowdCase{"DenseCrowdAllMoving", 4.0f, 0.9f, 800, 1, 1, 0, 0, 0},
                      CrowdCase{"SparseFieldMostlyResting", 80.0f, 1.0f, 300, 3, 5, 0, 0, 0},
                      CrowdCase{"MixedLayersMovingAndResting", 8.0f, 1.2f, 600, 6, 2, 0, 0, 0},
                      CrowdCase{"WideItemsBesideTheCrowd", 6.0f, 4.0f, 400, 3, 2, 40, 0, 0},
                      CrowdCase{"ItemsAddedAfterTheLastStep", 6.0f, 1.0f, 400, 3, 2, 0, 0, 60},
                      CrowdCase{"RemovedItemsAreNotVisited", 6.0f, 1.0f, 500, 3, 2, 0, 3, 0},
                      CrowdCase{"EverythingAtOnce", 10.0f, 2.5f, 700, 5, 3, 50, 4, 40}),
    [](const ::testing::TestParamInfo<CrowdCase>& info) { return std::string(info.param.name); });

}  // namespace
