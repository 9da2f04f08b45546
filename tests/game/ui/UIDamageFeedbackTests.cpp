/*
 * Checks the flash a hit puts on the screen: the overlay's alpha rises, holds, falls to zero and
 * its object is switched off, while the vignette follows at a fifth of that alpha. The fixture
 * wires both images to the feedback component; the tests damage the player life, let time run and
 * read the material and the images back. The waits after a hit add up, so each one picks a later
 * phase.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/settings/GameSettings.h"
#include "game/ui/UIDamageFeedback.h"
#include "tests/game/player/PlayerLifeFixture.h"

using playertest::c_Frame;
using playertest::RunSeconds;

namespace {

class UIDamageFeedbackTest : public playertest::PlayerLifeFixture {
protected:
    void SetUp() override {
        PlayerLifeFixture::SetUp();
        Build();
    }

    void Configure() override {
        engine::Scene& scene = *engine.ActiveScene();
        engine::GameObject& hud = scene.CreateObject("HUD");
        overlayMaterial = std::make_shared<engine::Material>("DamageOverlay");
        // Both images start visible, this one at 0.7 and the vignette at 1, so reading 0 later
        // proves that the component cleared them.
        overlayMaterial->SetFloat(game::UIDamageFeedback::c_AlphaProperty, 0.7f);
        overlay = &engine::RectTransform::Create(scene, "Overlay", &hud.GetTransform()).GetGameObject().AddComponent<engine::Image>();
        overlay->SetMaterial(overlayMaterial);
        vignette = &engine::RectTransform::Create(scene, "Vignette", &hud.GetTransform()).GetGameObject().AddComponent<engine::Image>();
        vignette->SetColor(engine::vec4(0.5f, 0.0f, 0.0f, 1.0f));
        feedback = &hud.AddComponent<game::UIDamageFeedback>();
        feedback->m_ScreenFeedback = overlay;
        feedback->m_ScreenVignette = vignette;
    }

    float Alpha() const { return overlayMaterial->GetFloat(game::UIDamageFeedback::c_AlphaProperty); }

    engine::MaterialPtr overlayMaterial;
    engine::Image* overlay = nullptr;
    engine::Image* vignette = nullptr;
    game::UIDamageFeedback* feedback = nullptr;
};

TEST_F(UIDamageFeedbackTest, StartsClearAndHidden) {
    EXPECT_EQ(feedback->m_PlayerLife.Get(), life) << "the player life comes from the scene bindings";
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(vignette->Alpha(), 0.0f);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
}

TEST_F(UIDamageFeedbackTest, HitRisesHoldsFallsAndHides) {
    life->TakeDamage(5.0f);
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
    RunSeconds(engine, 0.15f);
    // The rise adds 1/18 a frame and takes its first step inside TakeDamage, so halfway through it
    // stands one step above 0.5, at about 0.556.
    EXPECT_NEAR(Alpha(), 0.5f + 1.0f / 18, 0.03f);
    EXPECT_NEAR(vignette->Alpha(), Alpha() * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(vignette->Color().x, 0.5f) << "only the vignette's alpha changes";

    RunSeconds(engine, 0.3f);  // holding
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(vignette->Alpha(), 0.2f);

    RunSeconds(engine, 0.6f);  // past the fall
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    EXPECT_FALSE(feedback->DamageFeedbackTask.IsRunning());
    // 0.08 is 0.2 times an overlay alpha of 0.4, so the vignette stops following before the
    // overlay reaches zero.
    EXPECT_NEAR(vignette->Alpha(), 0.08f, 0.01f) << "the vignette keeps what it reached";
}

TEST_F(UIDamageFeedbackTest, ReducedFlashingShowsAThirdOfTheStrengthForAsLong) {
    game::GameSettings::Current().Set(game::GameSettings::Toggle::ReducedFlashing, true);
    life->TakeDamage(5.0f);
    RunSeconds(engine, 0.45f);  // holding
    EXPECT_FLOAT_EQ(Alpha(), game::GameSettings::c_ReducedFlashStrength);
    EXPECT_FLOAT_EQ(vignette->Alpha(), 0.2f * game::GameSettings::c_ReducedFlashStrength);
    RunSeconds(engine, 0.6f);  // past the fall, as at full strength
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    EXPECT_NEAR(vignette->Alpha(), 0.08f * game::GameSettings::c_ReducedFlashStrength, 0.01f);
}

TEST_F(UIDamageFeedbackTest, ShieldedHitsShowToo) {
    // This delegate drops the damage, so the feedback has to start from the hit itself, not from
    // lost life.
    life->ChangeTakeDamageDelegate([](float) {});
    life->TakeDamage(5.0f);
    EXPECT_TRUE(feedback->DamageFeedbackTask.IsRunning());
}

TEST_F(UIDamageFeedbackTest, NewHitRestartsFromTheCurrentStrength) {
    life->TakeDamage(5.0f);
    RunSeconds(engine, 0.75f);  // falling
    const float before = Alpha();
    // The bounds make sure the second hit lands in the fall: at 0, a restart from zero would look
    // the same, and near 1 the added step could be cut off.
    ASSERT_GT(before, 0.1f);
    ASSERT_LT(before, 0.9f);
    life->TakeDamage(5.0f);
    EXPECT_NEAR(Alpha(), before + 1.0f / 18, 1e-4f);
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
}

}  // namespace
