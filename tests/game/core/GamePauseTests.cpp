/*
 * Checks how a pause flag named by a component reaches the engine clock and stops gameplay time.
 * Two EnemyDamage components are built, one of which can name the flag while the other never does,
 * and their time since the last hit is compared with the number of frames run. The tests also
 * count the log messages about a missing flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyDamage.h"

namespace {

constexpr float c_Frame = 1.0f / 60;

// Contact damage stands for every component that names the pause flag: its time since the last
// hit is a gameplay timer.
class GamePauseTest : public ::testing::Test {
protected:
    // Both components get their damage bonus, so the flag is the only reference that can be
    // missing. The second one never has it.
    void Load(bool withFlag) {
        engine.RegisterScene(0, "Test", [this, withFlag](engine::Scene& scene) {
            named = &scene.CreateObject("Named").AddComponent<game::EnemyDamage>();
            named->m_GamePaused = &flag;
            named->m_DamageBonus = &bonus;
            unnamed = &scene.CreateObject("Unnamed").AddComponent<game::EnemyDamage>();
            unnamed->m_DamageBonus = &bonus;
            if (!withFlag) named->m_GamePaused = nullptr;
        });
        engine.LoadScene(0);
    }

    // Members are destroyed in reverse order, so the engine goes first and its components never
    // outlive the flag, the bonus or the log they use.
    engine::LogCapture log;
    game::BoolVariable flag{"GamePaused", false};
    game::FloatVariable bonus{"GlobalDamageBonus", 1.0f};
    engine::Engine engine;
    game::EnemyDamage* named = nullptr;
    game::EnemyDamage* unnamed = nullptr;
};

// 120 frames run, of which the middle 60 are paused. The component counts 60 frames, 1 second,
// while the engine's own time reaches 2.
TEST_F(GamePauseTest, TheFlagAComponentNamesFeedsTheClockFromItsWakeOn) {
    Load(true);
    EXPECT_EQ(engine.Clock().GetPauseSource(), &flag);
    engine.RunFrames(30, c_Frame);
    flag.SetValue(true);
    EXPECT_TRUE(engine::Time::GamePaused());
    engine.RunFrames(60, c_Frame);
    flag.SetValue(false);
    engine.RunFrames(30, c_Frame);
    EXPECT_NEAR(named->LastTimeDidDamage(), 1.0f, 1e-4f) << "the paused second does not count";
    EXPECT_NEAR(engine::Time::NowPrecise(), 2.0, 1e-4);
}

// The flag is set before the first frame, so the timer of the component without it must stay at
// exactly 0.
TEST_F(GamePauseTest, AComponentWithoutTheFlagIsReportedOnceAndPausesWithTheClockAllTheSame) {
    Load(true);
    flag.SetValue(true);
    engine.RunFrames(60, c_Frame);
    EXPECT_FLOAT_EQ(unnamed->LastTimeDidDamage(), 0.0f);
    EXPECT_EQ(log.Count("[EnemyDamage] Unnamed has no m_GamePaused; it pauses with the game clock all the same"), 1u);
}

// The flag is true but no component hands it to the clock, so 60 frames count in full as 1 second.
// Both components report the lack, hence two messages.
TEST_F(GamePauseTest, WithNobodyNamingTheFlagNothingPauses) {
    Load(false);
    flag.SetValue(true);
    engine.RunFrames(60, c_Frame);
    EXPECT_EQ(engine.Clock().GetPauseSource(), nullptr);
    EXPECT_NEAR(named->LastTimeDidDamage(), 1.0f, 1e-4f);
    EXPECT_EQ(log.Count("has no m_GamePaused"), 2u);
}

}  // namespace
