#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/math/Random.h"
#include "engine/physics/Narrowphase.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

using PairSet = std::set<std::pair<std::string, std::string>>;

// Keeps the set of pairs its object is in, from the enter and exit calls alone.
class PairTracker : public Behaviour {
public:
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

    void Forget(const std::string& name) {
        for (auto it = tracked.begin(); it != tracked.end();)
            it = (it->first == name || it->second == name) ? tracked.erase(it) : std::next(it);
    }

    // Every pair the plain all-against-all test finds among the active items.
    PairSet BruteForce() const {
        PairSet out;
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = 0; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                if (i == j || !a.object->ActiveInHierarchy() || !b.object->ActiveInHierarchy()) continue;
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
            int roll = random.Range(0, 20);
            if (roll == 0) {
                item.object->GetTransform().SetPosition(randomPoint());
            } else if (roll == 1) {
                item.object->GetTransform().Translate({random.Range(-0.7f, 0.7f), 0, random.Range(-0.7f, 0.7f)});
            } else if (roll == 2) {
                if (auto* sphere = dynamic_cast<SphereCollider*>(item.collider))
                    sphere->SetRadius(random.Range(0.1f, 3.0f));
            } else if (roll == 3) {
                bool active = item.object->ActiveSelf();
                if (active) Forget(item.object->Name());  // leaves without exit calls
                item.object->SetActive(!active);
            }
        }
        Step();
        ASSERT_EQ(tracked, BruteForce()) << "after step " << step;
    }
    EXPECT_GT(tracked.size(), 20u) << "the scene should be busy enough to mean something";
}

TEST_F(BroadphaseTest, CellSizeChangeKeepsEveryPairWithoutNewCalls) {
    Sphere("A", {0, 0, 0}, 1.0f, true);
    Sphere("B", {1.5f, 0, 0}, 1.0f, false, BodyKind::Kinematic);
    Sphere("C", {10, 0, 10}, 1.0f, true);
    Step();
    EXPECT_EQ(TakeLog().size(), 2u);
    world().SetCellSize(0.25f);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    scene().Find("B")->GetTransform().SetPosition({10, 0, 9});
    Step();
    EXPECT_EQ(TakeLog(),
              (Calls{"A.TriggerExit(B)", "B.TriggerExit(A)", "B.TriggerEnter(C)", "C.TriggerEnter(B)"}));
    LogCapture capture;
    world().SetCellSize(0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cell size"));
    EXPECT_FLOAT_EQ(world().CellSize(), 0.25f);
}

TEST_F(BroadphaseTest, ColliderWithNonFinitePlaceTakesNoPartAndSaysSoOnce) {
    LogCapture capture;
    Sphere("A", {0, 0, 0}, 1.0f, true);
    auto& lost = Sphere("Lost", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
    lost.GetTransform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    Step(3);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(capture.Count("not finite"), 1u);
    lost.GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Calls{"A.TriggerEnter(Lost)", "Lost.TriggerEnter(A)"}));
}

}  // namespace
