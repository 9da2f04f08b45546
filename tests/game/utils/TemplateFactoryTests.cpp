/*
 * Checks that objects copied by the two factories hold the container's references before their
 * first frame. The fixture registers a template whose root and child both ask for the player, then
 * loads a scene that binds a player and installs the factory bindings. A copy made by path or from
 * a loaded template goes through one shared check, which runs a frame and reads what each part
 * received. The remaining tests cover the bindings themselves and the failures, where an error is
 * logged and null returned.
 */
#include "game/utils/TemplateFactory.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Container.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/utils/Player.h"
#include "game/utils/SpawnInstaller.h"

namespace {

// Takes the player from the container and notes whether it had it by its first frame.
class NeedsPlayer : public engine::Behaviour {
public:
    void Inject(engine::Container& container) override { player = container.Resolve<game::Player>(); }
    engine::Ref<game::Player> player;
    // Start copies the state of the reference into this flag, so an injection that came after
    // Start would leave it false even though player is set by the time the test looks.
    bool hadPlayerAtStart = false;

protected:
    void Start() override { hadPlayerAtStart = player.Get() != nullptr; }
};

class TemplateFactoryTest : public ::testing::Test {
protected:
    TemplateFactoryTest() {
        engine.GetResources().RegisterTemplate("props/Crate", [](engine::GameObject& root) {
            root.GetTransform().SetLocalPosition(engine::vec3(0, 1, 0));
            // The child shows that injection goes down the hierarchy and does not stop at the
            // root's own components.
            engine::GameObject& child = root.GetScene().CreateObject("Lid", &root.GetTransform());
            child.AddComponent<NeedsPlayer>();
            root.AddComponent<NeedsPlayer>();
        });
        engine.RegisterScene(0, "Test", [this](engine::Scene& scene) {
            engine::GameObject& playerObject = scene.CreateObject("Player");
            player = &playerObject.AddComponent<game::Player>();
            // The player is bound as the scene is built, before any copy is made, so Resolve in
            // NeedsPlayer::Inject can find it.
            scene.GetContainer().Bind<game::Player>(player);
            engine::GameObject& installerObject = scene.CreateObject("Installer");
            installer = &installerObject.AddComponent<game::SpawnInstaller>();
            installer->InstallBindings();
        });
        engine.LoadScene(0);
    }

    void ExpectInjectedCopy(engine::GameObject* copy) {
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->IsDormant());
        EXPECT_EQ(&copy->GetScene(), engine.ActiveScene());
        EXPECT_EQ(copy->GetTransform().Position(), engine::vec3(0, 1, 0));
        // This frame is what runs Start on the parts; before it hadPlayerAtStart is still false.
        engine.RunFrame(1.0f / 60);
        auto parts = copy->GetComponentsInChildren<NeedsPlayer>();
        // One part is on the root and one on the lid. A missing part would otherwise let the loop
        // pass with fewer checks.
        ASSERT_EQ(parts.size(), 2u);
        for (NeedsPlayer* part : parts) {
            EXPECT_EQ(part->player.Get(), player);
            EXPECT_TRUE(part->hadPlayerAtStart);
        }
    }

    engine::Engine engine;
    game::Player* player = nullptr;
    game::SpawnInstaller* installer = nullptr;
};

TEST_F(TemplateFactoryTest, TheInstallerBindsBothFactoriesOnItsObject) {
    engine::Container& container = engine.ActiveScene()->GetContainer();
    EXPECT_EQ(container.TryResolve<game::TemplateFactory>(), installer->Factory());
    EXPECT_EQ(container.TryResolve<game::TemplateByPathFactory>(), installer->ByPathFactory());
    // The comparison of this factory above would also hold for two nulls, so null is ruled out
    // before the pointer is followed.
    ASSERT_NE(installer->Factory(), nullptr);
    EXPECT_EQ(&installer->Factory()->GetGameObject(), &installer->GetGameObject());
}

TEST_F(TemplateFactoryTest, ACopyByPathGetsTheContainersReferencesBeforeItsFirstFrame) {
    auto* factory = engine.ActiveScene()->GetContainer().Resolve<game::TemplateByPathFactory>();
    ExpectInjectedCopy(factory->Create("props/Crate"));
}

TEST_F(TemplateFactoryTest, ACopyOfATemplateGetsTheContainersReferencesBeforeItsFirstFrame) {
    auto* factory = engine.ActiveScene()->GetContainer().Resolve<game::TemplateFactory>();
    engine::GameObject* templateObject = engine.GetResources().Load("props/Crate");
    ExpectInjectedCopy(factory->Create(templateObject));
}

TEST_F(TemplateFactoryTest, NothingToCopyIsReportedAndAnswersNothing) {
    // The capture has to exist before the failing calls for their messages to be found in it.
    engine::LogCapture log;
    EXPECT_EQ(installer->ByPathFactory()->Create("props/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resource not found: props/Missing"));
    EXPECT_EQ(installer->Factory()->Create(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefab is null, can't instantiate"));
}

TEST_F(TemplateFactoryTest, AFactoryWithoutACreatorSaysSo) {
    engine::GameObject& object = engine.ActiveScene()->CreateObject("Loose");
    // Added directly, without the installer, so nothing has given this factory a creator. The path
    // is a registered one, which leaves the missing creator as the reason for the null.
    auto& factory = object.AddComponent<game::TemplateByPathFactory>();
    engine::LogCapture log;
    EXPECT_EQ(factory.Create("props/Crate"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TemplateByPathFactory] Loose has no creator bound"));
}

}  // namespace
