/*
 * Checks when the engine calls a behaviour's callbacks as objects are made, enabled, moved,
 * destroyed or rebuilt. Recording behaviours append their tag and the callback's name to a shared
 * list, and the tests compare that list with the expected order or count entries in it. Waking and
 * enabling happen inside the call that causes them, while Start, physics steps and updates need a
 * frame to run, and a normal Destroy is carried out at the end of one. Frame lengths are chosen
 * with the 0.02 s physics step in mind, since time left over from one frame counts towards the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

// Points at the running test's list and is null otherwise; whoever logs checks it first.
std::vector<std::string>* g_calls = nullptr;

// Overrides each callback only to log it, so the list shows the order across objects and
// components.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(tag_ + "." + what);
    }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        // The scene must be registered before it is loaded. Its builder makes nothing, so each
        // test starts from an empty scene.
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
    }
    // The list is declared after the engine and so is destroyed before it. With the pointer
    // cleared, a callback that runs while the engine is torn down logs nothing instead of writing
    // into a dead vector.
    void TearDown() override { g_calls = nullptr; }
    Scene& scene() { return *engine.ActiveScene(); }

    Engine engine;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, FirstFrameRunsStartThenStepThenFrameCalls) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    // Both calls come from AddComponent itself; no frame has run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    engine.RunFrame(0.02f);  // exactly one physics step
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Counts only its late calls; its other frame calls are the empty defaults.
class LateOnly : public Behaviour {
public:
    int late = 0;

protected:
    void LateUpdate() override { ++late; }
};

TEST_F(LifecycleTest, FrameCallsKeepComingInOrderThroughDisablingWhateverTheClassLeavesEmpty) {
    auto& a = scene().CreateObject("A");
    auto& recorderA = a.AddComponent<Recorder>("a");
    // On the same object as the recorder that gets disabled below. Disabling one component must
    // leave its neighbour running.
    auto& lateOnly = a.AddComponent<LateOnly>();
    scene().CreateObject("B").AddComponent<Recorder>("b");
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
    calls.clear();
    recorderA.SetEnabled(false);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 0);
    recorderA.SetEnabled(true);
    calls.clear();
    engine.RunFrame(1.0f / 60);
    std::vector<std::string> updates;
    for (const auto& call : calls)
        if (call.ends_with(".Update")) updates.push_back(call);
    // The first recorder was disabled and enabled again, yet it does not move behind "b".
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "b.Update"})) << "still in the order they were added";
    // Three frames, one with the recorder disabled and one with it enabled again: 5 in all.
    EXPECT_EQ(lateOnly.late, 5) << "one late call a frame, while its empty calls were dropped";
}

TEST_F(LifecycleTest, ForEachComponentVisitsWhatIsActiveInTheOrderObjectsWereMade) {
    auto& first = scene().CreateObject("First");
    first.AddComponent<Recorder>("first");
    auto& sleeper = scene().CreateObject("Sleeper");
    sleeper.AddComponent<Recorder>("sleeper");
    sleeper.SetActive(false);
    // Made after the sleeper but placed under the first object. It is visited last, so the order
    // is that of creation and not of the hierarchy.
    auto& child = scene().CreateObject("Child", &first.GetTransform());
    child.AddComponent<Recorder>("child");
    // Has no recorder, so it must not show up in either list.
    scene().CreateObject("Plain");
    auto names = [&](bool includeInactive) {
        std::vector<std::string> out;
        scene().ForEachComponent<Recorder>(
            [&](Recorder& r) { out.push_back(r.GetGameObject().Name()); }, includeInactive);
        return out;
    };
    EXPECT_EQ(names(false), (std::vector<std::string>{"First", "Child"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"First", "Sleeper", "Child"}));
    // The child goes with its parent as soon as destruction is asked for, and the sleeper is
    // inactive, so nothing is left to visit.
    scene().Destroy(&first);
    EXPECT_TRUE(names(false).empty()) << "nor what is on its way out";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& object = scene().CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    // Adding a component to an inactive object calls nothing, not even Awake; the first activation
    // does both calls at once.
    EXPECT_TRUE(calls.empty());
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorStarts) {
    auto& object = scene().CreateObject("A");
    // The object is put to sleep first so that the component can be disabled before it wakes. On
    // an active object, AddComponent would already have called OnEnable.
    object.SetActive(false);
    auto& r = object.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    object.SetActive(true);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
    calls.clear();
    r.SetEnabled(true);
    engine.RunFrame(1.0f / 60);
    // FixedUpdate is due here because the two frames add up to 2/60 s, which is more than 0.02 s;
    // the first frame alone was too short.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
    auto& parent = scene().CreateObject("P");
    auto& child = scene().CreateObject("C", &parent.GetTransform());
    parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent. Only the combined state changes, which is
    // how the child can come back along with the parent.
    EXPECT_TRUE(child.ActiveSelf());
    calls.clear();
    // The child is already inactive through its parent, so this logs nothing. It does keep the
    // child asleep when the parent returns, which is why only "p.OnEnable" follows.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    Ref<GameObject> ref(&object);
    engine.RunFrame(1.0f / 60);
    calls.clear();
    scene().Destroy(&object);
    EXPECT_FALSE(ref);  // refs answer nothing as soon as destruction is asked for
    EXPECT_TRUE(calls.empty());
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    // Before the frame ran this could still have reached the object; now that the destruction is
    // done, even this access gives null.
    EXPECT_EQ(ref.GetEvenIfDestroying(), nullptr);
}

class SelfDeactivating : public Behaviour {
protected:
    // Turns its object off in the middle of the activation that is waking the object's components.
    void OnEnable() override { GetGameObject().SetActive(false); }
};

TEST_F(LifecycleTest, DeactivationInsideOnEnableLeavesLaterComponentsAsleep) {
    auto& object = scene().CreateObject("A");
    object.SetActive(false);
    object.AddComponent<SelfDeactivating>();
    // Added second, so its turn to wake comes after the first component has switched the object
    // off again.
    object.AddComponent<Recorder>("b");
    object.SetActive(true);
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{}));  // b neither woke nor saw an unmatched disable
}

TEST_F(LifecycleTest, SceneReloadDestroysEveryObject) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    Ref<GameObject> ref(&object);
    calls.clear();
    engine.ReloadActiveScene();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    // One load from SetUp and one from the reload.
    EXPECT_EQ(engine.ScenesLoaded(), 2u);
}


class Spawner : public Behaviour {
public:
    // Runs once, in the next Update, with the spawner itself as its argument.
    std::function<void(Spawner&)> onUpdate;

protected:
    void Update() override {
        if (g_calls) g_calls->push_back("spawner.Update");
        if (onUpdate) {
            // The function is moved out and the member cleared before the call, so it runs once
            // and could set a new one for the next frame without being wiped afterwards.
            auto call = std::move(onUpdate);
            onUpdate = nullptr;
            call(*this);
        }
    }
};

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstFrameCall) {
    auto& object = scene().CreateObject("A");
    engine.RunFrame(1.0f / 60);
    object.AddComponent<Recorder>("late");
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    engine.RunFrame(1.0f / 60);  // 2/60 s: one physics step is due
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateWakesAtOnceButStartsNextFrame) {
    // Made first, so its Update comes before that of the object it spawns.
    auto& spawnerObject = scene().CreateObject("Spawner");
    auto& spawner = spawnerObject.AddComponent<Spawner>();
    engine.RunFrame(0.02f);
    calls.clear();
    spawner.onUpdate = [](Spawner& self) {
        self.GetScene().CreateObject("B").AddComponent<Recorder>("b");
    };
    engine.RunFrame(0.01f);  // no physics step in this frame
    // The new object is awake within this frame but gets no LateUpdate, although that pass comes
    // after the spawn: without a Start it takes no part in the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.Update", "b.Awake", "b.OnEnable"}));
    calls.clear();
    engine.RunFrame(0.02f);
    // The 0.01 s left from the frame before and these 0.02 s make one step due. The new
    // behaviour's Start comes ahead of the step and of the spawner's Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "b.FixedUpdate", "spawner.Update", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentSleepsUntilTheParentIsActive) {
    auto& parent = scene().CreateObject("P");
    parent.SetActive(false);
    auto& child = scene().CreateObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    // Added after the child's component, yet the parent wakes first: activation goes down the
    // hierarchy and finishes one object before the next.
    parent.AddComponent<Recorder>("p");
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisablesAndMovingOutEnablesWithoutASecondAwake) {
    auto& sleeping = scene().CreateObject("Sleeping");
    sleeping.SetActive(false);
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    calls.clear();
    // Changing the parent changes the combined active state, so the callback comes from SetParent
    // itself, as it would from SetActive.
    object.GetTransform().SetParent(&sleeping.GetTransform());
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(object.ActiveInHierarchy());
    calls.clear();
    object.GetTransform().SetParent(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceWhateverTheObjectGoesThrough) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    engine.RunFrame(1.0f / 60);
    object.SetActive(false);
    object.SetActive(true);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Awake"), 1);
    // Once when it was added and once when the object was switched on again; neither Awake nor
    // Start is repeated.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.OnEnable"), 2);
}

TEST_F(LifecycleTest, DestroyAskedInUpdateTakesTheHierarchyAtTheEndOfTheFrame) {
    // Made before the victim, so the destruction is asked for before the victim's turn to update.
    auto& killer = scene().CreateObject("Killer").AddComponent<Spawner>();
    auto& victim = scene().CreateObject("Victim");
    auto& child = scene().CreateObject("Child", &victim.GetTransform());
    victim.AddComponent<Recorder>("v");
    child.AddComponent<Recorder>("c");
    Ref<GameObject> childRef(&child);
    engine.RunFrame(0.02f);
    calls.clear();

    killer.onUpdate = [&victim](Spawner& self) { self.GetScene().Destroy(&victim); };
    engine.RunFrame(0.01f);
    // nothing runs on an object once its destruction is asked for; the goodbyes come at the end
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.Update", "v.OnDisable", "c.OnDisable", "v.OnDestroy",
                                               "c.OnDestroy"}));
    EXPECT_EQ(childRef.GetEvenIfDestroying(), nullptr);
    EXPECT_EQ(scene().Find("Victim"), nullptr);
    // The killer alone is left; the child went with its parent.
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ObjectThatNeverWokeIsDestroyedWithoutOnDestroy) {
    auto& object = scene().CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    scene().Destroy(&object);
    engine.RunFrame(1.0f / 60);
    // OnDestroy pairs with Awake: a component that never woke has nothing to undo, so it gets no
    // goodbye.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, BehaviourDestroyedBeforeItsFirstFrameNeverStarts) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    scene().Destroy(&object);
    engine.RunFrames(2, 1.0f / 60);
    // It woke when it was added, so it does get both goodbyes, but no Start although a frame ran
    // while it was waiting.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedComponentGoesAloneAndItsObjectCarriesOn) {
    auto& object = scene().CreateObject("A");
    auto& doomed = object.AddComponent<Recorder>("doomed");
    object.AddComponent<Recorder>("kept");
    engine.RunFrame(0.02f);
    calls.clear();
    scene().DestroyComponent(&doomed);
    // The doomed component was added first and would be the first match, so the lookup has to pass
    // over it as soon as its destruction is asked for.
    EXPECT_EQ(object.GetComponent<Recorder>()->IsDestroyed(), false);  // the kept one answers now
    engine.RunFrame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.Update", "kept.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_EQ(object.Components().size(), 1u);
    calls.clear();
    // With the 0.01 s before it this makes 0.015 s, still short of a step, so no FixedUpdate
    // appears in either list.
    engine.RunFrame(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));
}

// Has no behaviour of its own; it is something to bind in the container and look up again.
class Service : public Behaviour {};

class Injected : public Behaviour {
public:
    explicit Injected(std::string tag) : tag_(std::move(tag)) {}
    void Inject(Container& container) override {
        if (g_calls) g_calls->push_back(tag_ + ".Inject");
        // Resolved at the moment of injection, so a binding made later would not be seen. The
        // result is null when nothing is bound.
        service = container.TryResolve<Service>();
    }
    Service* service = nullptr;
    // A copy taken in Awake. It shows that the injection had already happened by then, which the
    // service field alone could not prove after the fact.
    Service* serviceSeenInAwake = nullptr;

protected:
    void Awake() override {
        if (g_calls) g_calls->push_back(tag_ + ".Awake");
        serviceSeenInAwake = service;
    }

private:
    std::string tag_;
};

TEST_F(LifecycleTest, ObjectsMadeInABuildGetTheContainerBeforeAnyAwake) {
    // From here to EndBuild nothing is injected or woken, so the order in which objects are made
    // and services are bound does not matter.
    scene().BeginBuild();
    auto& root = scene().CreateObject("Root");
    auto& a = root.AddComponent<Injected>("root");
    auto& child = scene().CreateObject("Child", &root.GetTransform());
    auto& b = child.AddComponent<Injected>("child");
    // bound after the components were made: they still see it, since nothing woke yet
    auto& service = scene().CreateObject("Service").AddComponent<Service>();
    scene().GetContainer().Bind<Service>(&service);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(root.ActiveInHierarchy());
    scene().EndBuild();

    // Injection runs over all the objects first and waking follows as a second round, so an Awake
    // can rely on other objects having been injected too.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Inject", "child.Inject", "root.Awake", "child.Awake"}));
    EXPECT_EQ(a.serviceSeenInAwake, &service);
    EXPECT_EQ(b.serviceSeenInAwake, &service);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, NestedBuildsWakeOnlyAtTheOutermostEnd) {
    scene().BeginBuild();
    scene().BeginBuild();
    scene().CreateObject("A").AddComponent<Injected>("a");
    // Closes only the inner build; the objects go on sleeping until each BeginBuild has its
    // EndBuild.
    scene().EndBuild();
    EXPECT_TRUE(calls.empty());
    scene().EndBuild();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Inject", "a.Awake"}));
}

TEST_F(LifecycleTest, ComponentAddedOutsideABuildIsInjectedOnceBeforeAwake) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Injected>("a");
    // With no build open, AddComponent does both steps itself, in the same order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Inject", "a.Awake"}));
}

TEST_F(LifecycleTest, ObjectDestroyedImmediatelyDuringABuildIsForgottenByTheBuild) {
    scene().BeginBuild();
    auto& kept = scene().CreateObject("Kept");
    kept.AddComponent<Recorder>("kept");
    auto& gone = scene().CreateObject("Gone");
    gone.AddComponent<Recorder>("gone");
    // The object is gone before the build ends, so EndBuild must not try to wake it. It never
    // woke, so it logs no goodbye either.
    scene().DestroyImmediate(&gone);
    scene().EndBuild();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.Awake", "kept.OnEnable"}));
}

// Destroys another object at once from its first frame, before that object had its own.
class Destroyer : public Recorder {
public:
    Destroyer() : Recorder("destroyer") {}
    GameObject* victim = nullptr;

protected:
    void Start() override {
        // The override replaces the logging version, so that one is called to keep the Start in
        // the list.
        Recorder::Start();
        // Removes an object that is still waiting for its own Start in the round now running.
        if (victim) GetGameObject().GetScene().DestroyImmediate(victim);
    }
};

TEST_F(LifecycleTest, AnObjectDestroyedAtOnceByAnotherStartOfTheSameRoundNeverStarts) {
    // Made first, so its Start comes before the victim's.
    auto& destroyer = scene().CreateObject("A").AddComponent<Destroyer>();
    auto& victim = scene().CreateObject("B");
    victim.AddComponent<Recorder>("victim");
    destroyer.victim = &victim;
    calls.clear();
    engine.RunFrame(0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim.Start"), 0);
    // The victim woke when it was added, so its OnDestroy is due although it never started.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim.OnDestroy"), 1);
    // Losing an object in the middle of the round must not stop the frame for the others.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroyer.Update"), 1);
}

// Counts its Updates and rests after each one until woken.
class Sleeper : public Behaviour {
public:
    int updates = 0;
    void Wake() { RestUpdate(false); }

protected:
    void Update() override {
        ++updates;
        // Rests again after each call, so one wake buys exactly one Update and the counter shows
        // how many wakes took effect.
        RestUpdate(true);
    }
};

// Wakes the sleeper from its own Update, which comes before or after the sleeper's.
class Waker : public Behaviour {
public:
    Sleeper* sleeper = nullptr;

protected:
    void Update() override {
        // Without a sleeper it does nothing, so a test can switch the waker on and off through the
        // pointer.
        if (sleeper) sleeper->Wake();
    }
};

TEST_F(LifecycleTest, ARestingUpdateIsSkippedUntilWokenAndAWakeInThePassCountsIfItsTurnIsToCome) {
    // The order of these three objects sets their turns in the pass: one waker before the sleeper
    // and one after it.
    auto& early = scene().CreateObject("Early").AddComponent<Waker>();
    auto& sleeper = scene().CreateObject("Sleeper").AddComponent<Sleeper>();
    auto& late = scene().CreateObject("Late").AddComponent<Waker>();
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(sleeper.updates, 1);
    sleeper.Wake();
    engine.RunFrame(0.02f);
    EXPECT_EQ(sleeper.updates, 2);
    early.sleeper = &sleeper;  // woken before its turn: called in the same pass
    // Woken ahead of its turn in both frames, so the count goes from 2 to 4.
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(sleeper.updates, 4);
    early.sleeper = nullptr;
    late.sleeper = &sleeper;  // woken after its turn: called in the next pass
    engine.RunFrame(0.02f);
    EXPECT_EQ(sleeper.updates, 4);
    engine.RunFrame(0.02f);
    EXPECT_EQ(sleeper.updates, 5);
    // a rest outlives a deactivation: woken while inactive, it is called once active again
    late.sleeper = nullptr;
    sleeper.GetGameObject().SetActive(false);
    sleeper.Wake();
    sleeper.GetGameObject().SetActive(true);
    engine.RunFrame(0.02f);
    EXPECT_EQ(sleeper.updates, 6);
}

struct StepCase {
    const char* name;
    float frame;
    int frames;
    // Physics steps run over all the frames together.
    int expectedSteps;
};

class StepCounter : public Behaviour {
public:
    int steps = 0;
    // Kept apart from frameDelta because Time::DeltaTime gives the step's length inside
    // FixedUpdate and the frame's length inside Update.
    float fixedDelta = 0;
    float frameDelta = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        fixedDelta = Time::DeltaTime();
    }
    void Update() override { frameDelta = Time::DeltaTime(); }
};

class PhysicsStepTest : public LifecycleTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepTest, StepsFollowEngineTimeInFixedSteps) {
    const StepCase& c = GetParam();
    auto& counter = scene().CreateObject("Counter").AddComponent<StepCounter>();
    engine.RunFrames(c.frames, c.frame);
    // Time that does not fill a step is carried over: one frame of 1/60 s gives none, while six of
    // them make 0.1 s and so 5 steps.
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // With no step run, the recorded delta is still its initial 0.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
    }
    // A frame asked to last 1 s is seen as 0.1 s, which also limits it to 5 steps.
    EXPECT_FLOAT_EQ(counter.frameDelta, std::min(c.frame, 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         ::testing::Values(StepCase{"OneFrameOfOneStep", 0.02f, 1, 1},
                                           StepCase{"AShortFrameWaitsForTheNext", 1.0f / 60, 1, 0},
                                           StepCase{"SixShortFramesMakeFiveSteps", 1.0f / 60, 6, 5},  // 0.1 s
                                           StepCase{"ALongFrameTakesTwoSteps", 0.05f, 1, 2},
                                           // a long frame is clamped to 0.1 s
                                           StepCase{"AVeryLongFrameIsClamped", 1.0f, 1, 5},
                                           StepCase{"FramesOfNoTimeStepNothing", 0.0f, 3, 0}),
                         testsupport::CaseName());

}  // namespace

namespace {

// What a behaviour does, from its own Update, to another that comes before or after it in the
// pass; the other has already started.
struct PassChangeCase {
    const char* name;
    bool targetComesFirst;  // the target's turn in the pass is before the actor's
    bool targetStartsDisabled;
    std::function<void(Scene&, Recorder&)> change;
    int updatesInThatFrame;  // the target's Update calls in the frame of the change
    // Serves for the LateUpdate calls in the frame of the change as well, since that pass already
    // sees the new state.
    int updatesInTheNextFrame;
};

// Does `change` to the target once, from its Update.
class Changer : public Behaviour {
public:
    std::function<void()> change;

protected:
    void Update() override {
        // The member is emptied before the function runs, so the change happens in one frame only,
        // and the frame after it shows the lasting effect.
        if (change) std::exchange(change, nullptr)();
    }
};

class PassChangeTest : public LifecycleTest, public ::testing::WithParamInterface<PassChangeCase> {};

TEST_P(PassChangeTest, AChangeMadeDuringThePassCountsAsItWouldForAnyCall) {
    const PassChangeCase& c = GetParam();
    Recorder* target = nullptr;
    Changer* actor = nullptr;
    // The object made first has the earlier turn in the pass, so the case's order is set by which
    // one is created first.
    if (c.targetComesFirst) target = &scene().CreateObject("Target").AddComponent<Recorder>("target");
    actor = &scene().CreateObject("Actor").AddComponent<Changer>();
    if (!c.targetComesFirst) target = &scene().CreateObject("Target").AddComponent<Recorder>("target");
    engine.RunFrames(2, 1.0f / 60);  // both have started
    // Only after the target has started, so that enabling it later brings its updates back without
    // a Start having to come first.
    if (c.targetStartsDisabled) target->SetEnabled(false);
    engine.RunFrame(1.0f / 60);
    // Captures locals of this test by reference, which holds because the function runs within the
    // next RunFrame.
    actor->change = [&] { c.change(scene(), *target); };
    calls.clear();
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "target.Update"), c.updatesInThatFrame);
    // the late pass comes after the change, whatever the turns
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "target.LateUpdate"), c.updatesInTheNextFrame);
    calls.clear();
    engine.RunFrame(1.0f / 60);
    // A change that destroys the target leaves the pointer dangling, so from here on only the list
    // is read.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "target.Update"), c.updatesInTheNextFrame);
}

// These five share one signature so that they fit the same field of the case table; those that
// work through the target alone leave the scene unnamed.
void Disable(Scene&, Recorder& target) { target.SetEnabled(false); }
void Enable(Scene&, Recorder& target) { target.SetEnabled(true); }
void Deactivate(Scene&, Recorder& target) { target.GetGameObject().SetActive(false); }
void DestroyObject(Scene& scene, Recorder& target) { scene.Destroy(&target.GetGameObject()); }
void DestroyComponent(Scene& scene, Recorder& target) { scene.DestroyComponent(&target); }

// Read each row as target first, target disabled, change, then the two counts. A target whose turn
// has passed keeps that frame's call (1, 0), and one whose turn is still to come loses it (0, 0);
// enabling works the other way round.
const PassChangeCase c_PassChanges[] = {
    {"DisabledBeforeItsTurnIsNotCalled", false, false, Disable, 0, 0},
    {"DisabledAfterItsTurnWasCalledAndThenRests", true, false, Disable, 1, 0},
    {"DeactivatedBeforeItsTurnIsNotCalled", false, false, Deactivate, 0, 0},
    {"DestroyedBeforeItsTurnIsNotCalled", false, false, DestroyObject, 0, 0},
    {"ItsComponentDestroyedBeforeItsTurnIsNotCalled", false, false, DestroyComponent, 0, 0},
    {"DestroyedAfterItsTurnWasCalled", true, false, DestroyObject, 1, 0},
    {"EnabledBeforeItsTurnIsCalledInThatPass", false, true, Enable, 1, 1},
    {"EnabledAfterItsTurnWaitsForTheNextPass", true, true, Enable, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Changes, PassChangeTest, ::testing::ValuesIn(c_PassChanges), testsupport::CaseName());

// Makes a new behaviour from its Update, once.
class Maker : public Behaviour {
public:
    bool make = false;

protected:
    void Update() override {
        // Reads the flag and clears it in one go, so a single request makes a single object.
        if (!std::exchange(make, false)) return;
        GetGameObject().GetScene().CreateObject("Made").AddComponent<Recorder>("made");
    }
};

TEST_F(LifecycleTest, ABehaviourMadeDuringAPassStartsAndIsCalledFromTheNextFrameOn) {
    auto& maker = scene().CreateObject("Maker").AddComponent<Maker>();
    engine.RunFrame(0.02f);
    maker.make = true;
    calls.clear();
    engine.RunFrame(0.02f);
    // The maker is not a recorder, so only the new behaviour shows up. It is made during the
    // Update pass and is still left out of the LateUpdate pass that follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"made.Awake", "made.OnEnable"}));
    calls.clear();
    engine.RunFrame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"made.Start", "made.FixedUpdate", "made.Update", "made.LateUpdate"}));
}

}  // namespace
