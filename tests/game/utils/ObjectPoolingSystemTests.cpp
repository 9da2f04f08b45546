/*
 * Checks the object pool, which keeps one queue of waiting objects for each object name. Taking
 * through the template answers the oldest live waiting object or builds a new one. Giving back
 * calls Dispose, then the object waits inactive, without a parent and at the origin. The queues
 * are static and outlive a scene reload, so several cases look at what happens to references whose
 * objects are gone. The fixture counts builds and records callbacks to tell reuse from a new copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/utils/Disposable.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/PoolableComponent.h"

using namespace engine;
using game::ObjectPoolingSystem;

namespace {

// Points at the running fixture's list; while it is null, Record drops what it is given, so
// components may call it at any time.
std::vector<std::string>* g_calls = nullptr;

void Record(const std::string& what) {
    if (g_calls) g_calls->push_back(what);
}

class Coin : public game::PoolableComponent, public game::Disposable {
public:
    void Dispose() override { Record("Coin.Dispose"); }

protected:
    // Records x at the moment of waking, which shows whether the pool had already moved the
    // object. std::to_string writes six decimals, hence "0.000000".
    void OnEnable() override { Record("Coin.OnEnable@" + std::to_string(GetTransform().Position().x)); }
};

class Sparkle : public Behaviour, public game::Disposable {
public:
    void Dispose() override { Record("Sparkle.Dispose"); }
};

// Sits on a child object only, so that a Dispose call passed down to children would show up in the
// record.
class ChildReset : public Behaviour, public game::Disposable {
public:
    void Dispose() override { Record("ChildReset.Dispose"); }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        g_calls = &calls;
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        // The builder runs once for the template and once for each copy, so `builds` is the number
        // of copies plus one.
        engine.GetResources().RegisterTemplate("Collectables/Coin", [this](GameObject& root) {
            ++builds;
            root.AddComponent<Coin>();
            root.AddComponent<Sparkle>();
            scene().CreateObject("Shine", &root.GetTransform()).AddComponent<ChildReset>();
        });
        // This is the component on the template, not a coin in play; Take asks it for instances.
        coin = engine.GetResources().Load<Coin>("Collectables/Coin");
    }
    // The body runs before the members are destroyed. As `calls` goes before `engine`, a component
    // recording during the engine's shutdown would otherwise write into a dead vector.
    ~ObjectPoolTest() override { g_calls = nullptr; }
    // Looked up on each call, because a reload replaces the active scene and a kept reference
    // would dangle.
    Scene& scene() { return *engine.ActiveScene(); }
    GameObject* Take() { return coin->GetFromPool(); }
    static void Give(GameObject* object) { object->GetComponent<Coin>()->ReturnToPool(); }

    Engine engine;
    std::vector<std::string> calls;
    int builds = 0;
    Coin* coin = nullptr;
};

TEST_F(ObjectPoolTest, AMissMakesExactlyOneObjectAndAnswersItActive) {
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(builds, 1);  // the template itself
    GameObject* first = Take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Coin"), 0u);
    EXPECT_EQ(&first->GetScene(), &scene());

    GameObject* second = Take();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(builds, 3);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, AnInstanceCarriesTheTemplatesNameSoItGoesBackToThatQueue) {
    // The name is the last part of the template's path. Without it on the copy, the object would
    // be filed under another queue and Take would never find it again.
    GameObject* object = Take();
    EXPECT_EQ(object->Name(), "Coin");
    Give(object);
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Coin"), 1u);
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Coin(Clone)"), 0u);
}

TEST_F(ObjectPoolTest, AWaitingObjectIsInactiveDetachedAndAtTheOrigin) {
    auto& holder = scene().CreateObject("Holder");
    holder.GetTransform().SetPosition({0, 0, 10});
    GameObject* object = Take();
    object->GetTransform().SetParent(&holder.GetTransform());
    // A world position: under the holder at z 10 the local one is (5, 1, -5). Neither may survive
    // the return.
    object->GetTransform().SetPosition({5, 1, 5});

    Give(object);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Parent(), nullptr);
    EXPECT_EQ(object->GetTransform().LocalPosition(), vec3(0));
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0u);

    // taken again: the same object, active, and it woke up where the pool left it
    calls.clear();
    GameObject* again = Take();
    EXPECT_EQ(again, object);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"Coin.OnEnable@0.000000"}));
}

TEST_F(ObjectPoolTest, PutBackCallsDisposeOnTheObjectsOwnComponentsInOrder) {
    GameObject* object = Take();
    calls.clear();
    Give(object);
    // The order is that in which the components were added. ChildReset is missing because only the
    // object's own components are called.
    EXPECT_EQ(calls, (std::vector<std::string>{"Coin.Dispose", "Sparkle.Dispose"}));
}

TEST_F(ObjectPoolTest, ASecondReturnToPoolDoesNothing) {
    GameObject* object = Take();
    Give(object);
    calls.clear();
    Give(object);
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Coin"), 1u);
    EXPECT_TRUE(calls.empty());
    // Takes the one queued object. Had it been queued twice, the next Take would hand out the same
    // object to a second user and `builds` would stay at 2.
    Take();
    EXPECT_EQ(builds, 2);
    Take();
    EXPECT_EQ(builds, 3);  // the object was queued once only
}

TEST_F(ObjectPoolTest, AnObjectUnderAnInactiveParentDoesNotReturn) {
    auto& hidden = scene().CreateObject("Hidden");
    GameObject* object = Take();
    object->GetTransform().SetParent(&hidden.GetTransform());
    // The object's own active flag is untouched; it is inactive only through its parent, and that
    // is enough for the return to be ignored.
    hidden.SetActive(false);
    Give(object);
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Coin"), 0u);
}

TEST_F(ObjectPoolTest, TheOldestWaitingObjectIsAnsweredFirst) {
    GameObject* a = Take();
    GameObject* b = Take();
    Give(a);
    Give(b);
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(Take(), b);
}

TEST_F(ObjectPoolTest, PutFilesAnObjectUnderItsOwnNameAndMakesTheQueueIfNeeded) {
    auto& stray = scene().CreateObject("Stray");
    // Works on a bare object without any poolable component, since the queue is chosen by name
    // alone.
    ObjectPoolingSystem::Put(&stray);
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Stray"), 1u);
    EXPECT_FALSE(stray.ActiveSelf());
}

TEST_F(ObjectPoolTest, AMissingTemplateIsReportedAndAnswersNothing) {
    LogCapture capture;
    EXPECT_EQ(ObjectPoolingSystem::Get(nullptr), nullptr);
    auto& doomed = scene().CreateObject("Doomed");
    // The object still exists in memory but is marked for destruction; the pool must treat it like
    // a null template, hence two reports.
    scene().Destroy(&doomed);
    EXPECT_EQ(ObjectPoolingSystem::Get(&doomed), nullptr);
    EXPECT_EQ(capture.Count("Prefab is null, can't instantiate"), 2u);
    // A failed Get must not leave an empty queue behind.
    EXPECT_EQ(ObjectPoolingSystem::Pool().count("Doomed"), 0u);
}

TEST_F(ObjectPoolTest, PutWithoutAnObjectIsReportedAndChangesNothing) {
    LogCapture capture;
    ObjectPoolingSystem::Put(nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "No Game Object passed as parameter."));
    EXPECT_TRUE(ObjectPoolingSystem::Pool().empty());
}

TEST_F(ObjectPoolTest, ClearDestroysWaitingObjectsAndForgetsEveryQueue) {
    GameObject* object = Take();
    Give(object);
    Ref<GameObject> ref(object);
    ObjectPoolingSystem::Clear();
    EXPECT_TRUE(ObjectPoolingSystem::Pool().empty());
    // Destruction is completed by running a frame; until then the reference could still reach the
    // object.
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(ref.GetEvenIfDestroying(), nullptr);
}

TEST_F(ObjectPoolTest, ClearAfterASceneReloadSkipsTheDestroyedObjects) {
    Give(Take());
    // This takes and gives back the same coin, so the reload meets one waiting coin and one stray
    // in two queues.
    Give(Take());
    ObjectPoolingSystem::Put(&scene().CreateObject("Stray"));
    engine.ReloadActiveScene();
    LogCapture capture;
    ObjectPoolingSystem::Clear();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(ObjectPoolingSystem::Pool().empty());

    // The template outlives the reload, so the same `coin` pointer can still make objects, now in
    // the new scene.
    GameObject* fresh = Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(&fresh->GetScene(), engine.ActiveScene());
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, DestroyedObjectsLeftInAQueueAreNeverAnswered) {
    GameObject* object = Take();
    Give(object);
    engine.ReloadActiveScene();  // nobody cleared the pool
    // The queue still holds a reference to the destroyed coin; it has to be passed over and a new
    // object built in the active scene.
    GameObject* fresh = Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    EXPECT_EQ(&fresh->GetScene(), engine.ActiveScene());
}

TEST_F(ObjectPoolTest, AWarmFunctionMakesTheObjectAndTheNameStillComesFromTheTemplate) {
    int made = 0;
    // The function gets the template's object and replaces the pool's own way of making a copy.
    // Its name is overwritten afterwards, so that the object returns to the "Coin" queue.
    game::WarmFunction warm = [&](GameObject& original) -> GameObject* {
        ++made;
        GameObject* object = engine.GetResources().Instantiate(original, scene());
        object->SetName("Something else");
        return object;
    };
    GameObject* object = coin->GetFromPool(warm);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(object->Name(), "Coin");
    EXPECT_TRUE(object->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, AWarmFunctionThatMakesNothingGivesNothing) {
    // A null result is passed on to the caller, and no empty entry is queued.
    GameObject* object = coin->GetFromPool([](GameObject&) -> GameObject* { return nullptr; });
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(ObjectPoolingSystem::QueuedCount("Coin"), 0u);
}

TEST_F(ObjectPoolTest, WarmFillsTheQueueWithInactiveObjects) {
    GameObject& templateObject = coin->GetGameObject();
    game::PoolQueue& queue = ObjectPoolingSystem::Warm(templateObject, 3, [&](GameObject& original) {
        return engine.GetResources().Instantiate(original, scene());
    });
    ASSERT_EQ(queue.size(), 3u);
    for (auto& ref : queue) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->ActiveSelf());
    }
    Take();
    // The template and three copies make 4; a fifth build would mean that Take had ignored the
    // warmed queue.
    EXPECT_EQ(builds, 4);  // no new copy: one of the three was answered
}

TEST_F(ObjectPoolTest, TemplatesWithTheSameNameShareOneQueue) {
    // A different path with the same last part. The queue can't tell the two apart, so templates
    // sharing a name must be interchangeable.
    engine.GetResources().RegisterTemplate("Other/Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
    Coin* lookalike = engine.GetResources().Load<Coin>("Other/Coin");
    GameObject* object = Take();
    Give(object);
    EXPECT_EQ(lookalike->GetFromPool(), object);
}

}  // namespace
