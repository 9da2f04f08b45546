#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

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
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
    }
    void TearDown() override { g_calls = nullptr; }
    Scene& scene() { return *engine.ActiveScene(); }

    Engine engine;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, FirstFrameRunsStartThenStepThenFrameCalls) {
    auto& object = scene().CreateObject("A");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    engine.RunFrame(0.02f);  // exactly one physics step
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& object = scene().CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    EXPECT_TRUE(calls.empty());
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorStarts) {
    auto& object = scene().CreateObject("A");
    object.SetActive(false);
    auto& r = object.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    object.SetActive(true);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake"}));
    calls.clear();
    r.SetEnabled(true);
    engine.RunFrame(1.0f / 60);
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
    EXPECT_TRUE(child.ActiveSelf());
    calls.clear();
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
    EXPECT_EQ(ref.GetEvenIfDestroying(), nullptr);
}

class SelfDeactivating : public Behaviour {
protected:
    void OnEnable() override { GetGameObject().SetActive(false); }
};

TEST_F(LifecycleTest, DeactivationInsideOnEnableLeavesLaterComponentsAsleep) {
    auto& object = scene().CreateObject("A");
    object.SetActive(false);
    object.AddComponent<SelfDeactivating>();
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
    EXPECT_EQ(engine.ScenesLoaded(), 2u);
}

}  // namespace
