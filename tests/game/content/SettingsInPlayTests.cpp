/*
 * Checks that the player's settings change what is shown but not how a run goes, and that the
 * game's sounds have a sensible length and loudness. Two tests flip a toggle in a running scene
 * and look at the object it affects, first off and then on again. Another plays one seed twice,
 * with default and with changed settings, and compares the summary lines. The sound test needs
 * only a mixer, no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HeadlessRun.h"
#include "content/SoundRecipes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Settings.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/audio/GameSound.h"
#include "game/enemies/EnemyBase.h"
#include "game/settings/GameSettings.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/FloatingText.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

using Toggle = game::GameSettings::Toggle;

// The shipped game scene with the player's settings changed under it.
class SettingsInPlayTest : public ContentFixture {
protected:
    // Runs the scene until some living enemy has more than 2 life, so the two hits of 1 in the
    // damage number test don't use it up; gives null if none turns up within 600 frames.
    game::EnemyBase* AnEnemy() {
        for (int frame = 0; frame < 600; ++frame) {
            for (const auto& ref : spawner()->EnemiesInGame())
                if (game::EnemyBase* enemy = ref.Get(); enemy && !enemy->IsDead() && enemy->Life() > 2.0f) return enemy;
            Frames(1);
        }
        return nullptr;
    }
};

TEST_F(SettingsInPlayTest, ShakeOffLeavesTheCameraWhereItIsWhileTheShakePlaysOut) {
    StartRun();
    game::CameraFeedbacks* feedbacks = container().TryResolve<game::CameraFeedbacks>();
    ASSERT_NE(feedbacks, nullptr);
    engine::FeedbackPlayer* shake = feedbacks->m_ShieldBreakShake.Get();
    ASSERT_NE(shake, nullptr);
    engine::GameObject* target = shake->Target();
    ASSERT_NE(target, nullptr);

    game::GameSettings::Current().Set(Toggle::ScreenShake, false);
    // The reference for both halves; it stays valid for the second because the first must not move
    // the target.
    const engine::vec3 rest = target->GetTransform().LocalPosition();
    feedbacks->PlayShieldBreakShake();
    ASSERT_TRUE(shake->IsPlaying());
    for (int frame = 0; frame < 10; ++frame) {
        // Advances the shake alone rather than the engine, so no other update can move the target
        // in between.
        shake->Advance(c_Frame);
        EXPECT_EQ(target->GetTransform().LocalPosition(), rest) << "frame " << frame;
    }

    // Shows that this shake does move its target, without which the first half would prove
    // nothing.
    game::GameSettings::Current().Set(Toggle::ScreenShake, true);
    feedbacks->PlayShieldBreakShake();
    shake->Advance(c_Frame);
    EXPECT_NE(target->GetTransform().LocalPosition(), rest) << "on again, it shakes";
}

TEST_F(SettingsInPlayTest, DamageNumbersOffShowNoNumberAndOnAgainShowIt) {
    StartRun();
    game::GameSettings::Current().Set(Toggle::DamageNumbers, false);
    game::EnemyBase* enemy = AnEnemy();
    ASSERT_NE(enemy, nullptr);
    enemy->TakeDamage(1.0f);
    game::FloatingText* number = enemy->CurrentFloatingText();
    ASSERT_NE(number, nullptr) << "the number still rises, so the run stays the same run";
    ASSERT_NE(number->m_Label, nullptr);
    EXPECT_FALSE(number->m_Label->IsActiveAndEnabled()) << "but nothing of it is drawn";

    game::GameSettings::Current().Set(Toggle::DamageNumbers, true);
    enemy->TakeDamage(1.0f);
    // This is still the first hit's number: the second hit is expected to bring back the same
    // label.
    EXPECT_TRUE(number->m_Label->IsActiveAndEnabled());
}

// Every setting only changes what is drawn, heard or felt: a run of a seed with all of them turned
// away from their defaults is the run the defaults give.
TEST(SettingsRunTest, EverySettingChangedLeavesTheRunAsItIs) {
    auto play = [](bool changed) {
        // A folder for each run, so the second doesn't find anything the first one stored.
        douse_test::ScratchDirectory save;
        std::string line;
        {
            engine::Engine engine(ConfigFor(save.Path(), 3));
            if (changed) {
                engine::Settings& stored = engine.GetSettings();
                stored.SetInt(game::GameSettings::VOLUME_KEY, 20);
                stored.SetInt(game::GameSettings::INTERFACE_SCALE_KEY, 80);
                // Going up to Count takes in toggles added later; one that is on by default is
                // stored as 0, one that is off as 1.
                for (int i = 0; i < static_cast<int>(Toggle::Count); ++i) {
                    const auto toggle = static_cast<Toggle>(i);
                    stored.SetInt(game::GameSettings::KeyOf(toggle), game::GameSettings::DefaultOf(toggle) ? 0 : 1);
                }
            }
            content::ContentInstallResult installed = content::GameContent::Install(engine, DOUSE_ASSETS_DIR);
            EXPECT_TRUE(installed.Ok()) << installed.Message();
            content::HeadlessRunOptions options;
            options.frames = 60 * 40;
            line = content::HeadlessRun::Play(engine, options).ToLine();
            // Damage numbers are on by default, so this tells that the stored values reached the
            // game; otherwise two default runs might be compared.
            EXPECT_EQ(game::GameSettings::Current().DamageNumbersOn(), !changed);
        }
        // Comes after the block has destroyed the engine, and resets process-wide state before the
        // next run.
        engine::ProcessState::ResetAll();
        return line;
    };
    const std::string defaults = play(false);
    EXPECT_EQ(play(true), defaults);
    // Keeps two equal but empty lines from passing.
    EXPECT_NE(defaults.find(" level="), std::string::npos) << defaults;
}

TEST(GameSoundRecipesTest, EverySoundIsMadeShortAudibleAndInRange) {
    engine::AudioMixer mixer;
    content::LoadGameSounds(mixer);
    ASSERT_EQ(mixer.SoundCount(), static_cast<size_t>(game::GameSound::Count));
    for (size_t i = 0; i < mixer.SoundCount(); ++i) {
        const std::vector<float>& samples = mixer.Samples(static_cast<int>(i));
        // Stays 0 for an empty or silent sound, which then fails the 0.1 floor below.
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(samples.size(), 0u) << "sound " << i;
        EXPECT_LE(samples.size(), static_cast<size_t>(2 * engine::AudioMixer::c_SampleRate)) << "sound " << i;
        EXPECT_GT(peak, 0.1f) << "sound " << i;
        EXPECT_LE(peak, 1.0f) << "sound " << i;
    }
}

}  // namespace
}  // namespace contenttest
