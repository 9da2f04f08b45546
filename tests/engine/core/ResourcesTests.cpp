/*
 * Tests how templates are loaded and instantiated, and what survives a scene reload. A registered
 * build function runs once for the dormant template and once more for each copy, and copies get
 * their dependencies from the scene's container before they wake. Parts write their lifecycle
 * calls to a shared event list, so the tests can check order as well as outcome. Data assets and
 * pictures are looked up by name or path, and a failed lookup is logged as an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;
using enginetest::c_Frame;

namespace {

// Parts are created by the engine and can't be handed the fixture, so they reach its list through
// this pointer. Null means nothing is recorded.
std::vector<std::string>* g_events = nullptr;

class Camera : public Behaviour {};

// A template part: it takes the scene's camera from the container and reports its lifecycle.
class Part : public Behaviour {
public:
    Camera* camera = nullptr;
    bool awake = false;
    // Uses TryResolve so that a scene without a bound camera leaves the field null, as the reload
    // test expects.
    void Inject(Container& container) override { camera = container.TryResolve<Camera>(); }

protected:
    void Awake() override {
        awake = true;
        // The suffix records whether injection had already happened when Awake ran, giving for
        // example "Eye.Awake+camera".
        if (g_events) g_events->push_back(GetGameObject().Name() + ".Awake" + (camera ? "+camera" : ""));
    }
    void OnDestroy() override {
        if (g_events) g_events->push_back(GetGameObject().Name() + ".OnDestroy");
    }
};

class Tuning : public DataAsset {
public:
    using DataAsset::DataAsset;
    int value = 0;
};

class ResourcesTest : public enginetest::SceneFixture {
protected:
    ResourcesTest() {
        g_events = &events;
        // The builder counts its own runs, so builds shows how many times a hierarchy was made,
        // for the template or for a copy.
        resources().RegisterTemplate("Enemies/Slime", [this](GameObject& root) {
            ++builds;
            root.GetTransform().SetLocalPosition({0, 1, 0});
            root.AddComponent<Part>();
            // The child must be created in the root's own scene, because a template is built
            // outside the active one.
            auto& eye = root.GetScene().CreateObject("Eye", &root.GetTransform());
            eye.AddComponent<Part>();
        });
        camera = &scene().CreateObject("Camera").AddComponent<Camera>();
        // Has to be bound before a test instantiates anything, or the copies would wake without a
        // camera.
        scene().GetContainer().Bind<Camera>(camera);
    }
    // Runs before the event list and the base fixture are torn down, so an OnDestroy called during
    // that teardown finds null and not a dead vector.
    ~ResourcesTest() override { g_events = nullptr; }
    Resources& resources() { return engine.GetResources(); }

    std::vector<std::string> events;
    int builds = 0;
    Camera* camera = nullptr;
};

TEST_F(ResourcesTest, AnUnknownPathIsReportedAndAnswersNothing) {
    LogCapture capture;
    EXPECT_EQ(resources().Load("Enemies/Nobody"), nullptr);
    EXPECT_EQ(resources().Load<Part>("Enemies/Nobody"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Resource not found: Enemies/Nobody"));
    // A failed lookup must not run the builder of some other path.
    EXPECT_EQ(builds, 0);
}

TEST_F(ResourcesTest, LoadGivesOneDormantTemplateOutsideTheScene) {
    GameObject* first = resources().Load("Enemies/Slime");
    GameObject* second = resources().Load("Enemies/Slime");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The second Load returned the cached template without building again.
    EXPECT_EQ(builds, 1);
    // The name is the last part of the path.
    EXPECT_EQ(first->Name(), "Slime");
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_TRUE(first->IsDormant());
    EXPECT_EQ(scene().Find("Slime"), nullptr);
    auto* part = first->GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    // The typed Load finds the same template and answers with the component on its root.
    EXPECT_EQ(resources().Load<Part>("Enemies/Slime"), part);
    EXPECT_EQ(first->GetComponentsInChildren<Part>().size(), 2u);  // a template is searchable as authored
    // Frames are run to show that a template is never woken by them, not just that it starts
    // asleep.
    engine.RunFrames(3, c_Frame);
    EXPECT_FALSE(part->awake);
    EXPECT_TRUE(events.empty());
}

TEST_F(ResourcesTest, InstantiateBuildsACopyInTheSceneAndInjectsItBeforeAwake) {
    GameObject* original = resources().Load("Enemies/Slime");
    GameObject* copy = resources().Instantiate(*original, scene());
    ASSERT_NE(copy, nullptr);
    // One build for the template and one for the copy: copying runs the builder again and doesn't
    // clone the template's current state.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(copy->Name(), "Slime(Clone)");
    EXPECT_NE(copy, original);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(&copy->GetScene(), &scene());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), vec3(0, 1, 0));
    // The root wakes before its child, and just the root's name gets the "(Clone)" suffix.
    EXPECT_EQ(events, (std::vector<std::string>{"Slime(Clone).Awake+camera", "Eye.Awake+camera"}));
    for (Part* part : copy->GetComponentsInChildren<Part>()) EXPECT_EQ(part->camera, camera);
    EXPECT_FALSE(original->GetComponent<Part>()->awake);
}

TEST_F(ResourcesTest, ACopyOfACopyIsAnotherCopyOfTheTemplate) {
    GameObject* original = resources().Load("Enemies/Slime");
    GameObject* copy = resources().Instantiate(*original, scene());
    GameObject* copyOfCopy = resources().Instantiate(*copy, scene());
    ASSERT_NE(copyOfCopy, nullptr);
    // The suffix doesn't pile up, because the copy leads back to its template and is named after
    // that.
    EXPECT_EQ(copyOfCopy->Name(), "Slime(Clone)");
}

TEST_F(ResourcesTest, InstantiateUnderAParentKeepsTheTemplatesLocalPose) {
    auto& holder = scene().CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    GameObject* copy = resources().Instantiate(*resources().Load("Enemies/Slime"), scene(), &holder.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &holder.GetTransform());
    // The holder's (10, 0, 0) plus the template's local (0, 1, 0). Keeping the world position
    // instead would have given (0, 1, 0).
    EXPECT_EQ(copy->GetTransform().Position(), vec3(10, 1, 0));
}

TEST_F(ResourcesTest, AnInactiveTemplateGivesSleepingCopies) {
    resources().RegisterTemplate("Effects/Splash", [](GameObject& root) {
        root.AddComponent<Part>();
        root.SetActive(false);
    });
    GameObject* copy = resources().Instantiate(*resources().Load("Effects/Splash"), scene());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    // Awake waits for the first activation. The event below still carries the camera, so sleeping
    // copies are injected as well.
    EXPECT_TRUE(events.empty());
    copy->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"Splash(Clone).Awake+camera"}));
}

TEST_F(ResourcesTest, AnObjectNotMadeFromATemplateCantBeInstantiated) {
    LogCapture capture;
    auto& plain = scene().CreateObject("Plain");
    EXPECT_EQ(resources().Instantiate(plain, scene()), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Plain"));
}

TEST_F(ResourcesTest, SceneReloadDestroysEveryObjectButKeepsAssetsAndTemplates) {
    auto& tuning = engine.Assets().Create<Tuning>("Tuning");
    tuning.value = 3;
    GameObject* original = resources().Load("Enemies/Slime");
    GameObject* copy = resources().Instantiate(*original, scene());
    // Refs are used because the raw pointers to the copy and the camera can't be followed after
    // the reload.
    Ref<GameObject> copyRef(copy), cameraRef(&camera->GetGameObject()), originalRef(original);
    engine.RunFrame(c_Frame);
    // Drops the two Awake entries so that what follows comes from the reload alone.
    events.clear();

    engine.ReloadActiveScene();
    // Outside a frame the reload takes effect before the call returns. The template's own parts
    // add no OnDestroy here, since it isn't part of the scene.
    EXPECT_EQ(events, (std::vector<std::string>{"Slime(Clone).OnDestroy", "Eye.OnDestroy"}));
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(cameraRef);
    EXPECT_EQ(engine.ActiveScene()->ObjectCount(), 0u);
    EXPECT_FALSE(engine.ActiveScene()->GetContainer().IsBound<Camera>());

    EXPECT_EQ(originalRef.Get(), original);
    EXPECT_EQ(resources().Load("Enemies/Slime"), original);
    // Still the two builds from before the reload, so Load reused the template.
    EXPECT_EQ(builds, 2);
    ASSERT_NE(engine.Assets().Find<Tuning>("Tuning"), nullptr);
    EXPECT_EQ(engine.Assets().Find<Tuning>("Tuning")->value, 3);
    GameObject* again = resources().Instantiate(*original, *engine.ActiveScene());
    ASSERT_NE(again, nullptr);
    // The new scene's container has no camera bound, so injection leaves the field null.
    EXPECT_EQ(again->GetComponent<Part>()->camera, nullptr);  // the old scene's camera is gone
}

TEST_F(ResourcesTest, ReloadRequestedInsideAFrameHappensAtItsEnd) {
    auto& object = scene().CreateObject("Old");
    Ref<GameObject> ref(&object);
    class Reloader : public Behaviour {
    protected:
        // Asks for the reload while the scene is still updating its objects, so it has to be put
        // off until the frame ends.
        void Update() override { Engine::Get().ReloadActiveScene(); }
    };
    object.AddComponent<Reloader>();
    engine.RunFrame(c_Frame);
    EXPECT_FALSE(ref);
    // The first scene and the reloaded one. The reloader went with the old scene, so it can't ask
    // again.
    EXPECT_EQ(engine.ScenesLoaded(), 2u);
}

TEST_F(ResourcesTest, AssetsAreFoundByNameAndKind) {
    LogCapture capture;
    engine.Assets().Create<Tuning>("Speed");
    EXPECT_NE(engine.Assets().Get<Tuning>("Speed"), nullptr);
    EXPECT_EQ(engine.Assets().Get<Tuning>("Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "No asset named 'Missing'"));
}

}  // namespace

namespace {

TEST(ResourcesPictures, APictureLoadsByItsPathAndAPathWithoutOneIsReported) {
    // A bare Resources without an engine or scene is enough, since pictures need neither.
    Resources resources;
    resources.RegisterPicture("Icons/Drop");
    EXPECT_TRUE(resources.HasPicture("Icons/Drop"));
    EXPECT_FALSE(resources.HasTemplate("Icons/Drop")) << "pictures and templates are kept apart";
    const std::optional<Picture> drop = resources.LoadPicture("Icons/Drop");
    ASSERT_TRUE(drop.has_value());
    // The picture's sprite carries the path it was registered under.
    EXPECT_EQ(drop->sprite, "Icons/Drop");

    LogCapture log;
    EXPECT_FALSE(resources.LoadPicture("Icons/Dorp").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource not found: Icons/Dorp"));
}

}  // namespace
