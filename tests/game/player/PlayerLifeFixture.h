/*
 * Builds the player, health bar and run controller that the life tests share. Setup makes just the
 * empty scene and the assets; a test or a derived fixture calls Build itself, so it can set its
 * own fields first. Build then creates the objects, lets Configure add to them, binds the two
 * components for injection and runs the game until the bar is at rest. Time measured after Build
 * therefore starts about half a second after the first frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerLife.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace playertest {

// A player with a life of 100, its body and hat renderers, its health bar and a run controller,
// built as the scene would: injected, then started by one frame. `Configure` runs before the
// build ends, to set fields that must be in place before the first frame.
class PlayerLifeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
        paused = &engine.Assets().Create<game::BoolVariable>("GamePaused", false);
        sharedMaterial = std::make_shared<engine::Material>("Firefighter");
    }

    void Build() {
        engine::Scene& scene = *engine.ActiveScene();
        scene.BeginBuild();
        engine::GameObject& controllerObject = scene.CreateObject("GameController");
        controller = &controllerObject.AddComponent<game::GameController>();
        controller->m_GamePaused = paused;

        player = &scene.CreateObject("Player");
        // The body and the hat get the same material on purpose: a test can then see whether the
        // player works on copies or changes the shared one.
        bodyRenderer = &scene.CreateObject("Body", &player->GetTransform()).AddComponent<engine::Renderer>(sharedMaterial);
        hatRenderer = &scene.CreateObject("Hat", &player->GetTransform()).AddComponent<engine::Renderer>(sharedMaterial);

        canvas = &scene.CreateObject("HealthCanvas", &player->GetTransform());
        container = &engine::RectTransform::Create(scene, "HealthContainer", &canvas->GetTransform());
        engine::RectTransform& fillRect = engine::RectTransform::Create(scene, "Fill", &container->GetTransform());
        fill = &fillRect.GetGameObject().AddComponent<engine::Image>();
        engine::RectTransform& backRect = engine::RectTransform::Create(scene, "BackFill", &container->GetTransform());
        backFill = &backRect.GetGameObject().AddComponent<engine::Image>();

        life = &player->AddComponent<game::PlayerLife>();
        life->m_MaxLife = 100.0f;
        life->m_HealthContainer = container;
        life->m_HealthFill = fill;
        life->m_HealthBackFill = backFill;
        life->m_HealthCanvas = canvas;
        life->m_PlayerRenderer = bodyRenderer;
        life->m_HatRenderer = hatRenderer;
        // Runs when the life component and its bar are wired but the build is still open. An
        // override may use player, life and container, and may add components that start together
        // with the rest.
        Configure();

        scene.GetContainer().Bind<game::GameController>(controller);
        scene.GetContainer().Bind<game::PlayerLife>(life);
        scene.EndBuild();
        // The first frame starts the components. The pause is lifted after it, since lifting it
        // earlier would be undone when the controller starts.
        engine.RunFrame(c_Frame);
        paused->SetValue(false);  // the run controller holds the game paused until the run starts
        // let the bar settle at full
        RunSeconds(engine, 0.5f);
    }

    virtual void Configure() {}

    // The answer is -1 when there is no material. That lies outside the range of 0 to 1, so a
    // missing material cannot pass for a flash that has ended.
    float Opacity() const { return life->PlayerMaterial() ? life->PlayerMaterial()->GetFloat(game::PlayerLife::c_DamageOpacity) : -1.0f; }
    float HatOpacity() const { return life->HatMaterial() ? life->HatMaterial()->GetFloat(game::PlayerLife::c_DamageOpacity) : -1.0f; }

    // Declared first and so destroyed last. The plain pointers below own nothing; those to scene
    // objects are null until Build has run.
    engine::Engine engine;
    game::BoolVariable* paused = nullptr;
    engine::MaterialPtr sharedMaterial;
    game::GameController* controller = nullptr;
    engine::GameObject* player = nullptr;
    engine::Renderer* bodyRenderer = nullptr;
    engine::Renderer* hatRenderer = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* container = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* backFill = nullptr;
    game::PlayerLife* life = nullptr;
};

}  // namespace playertest
