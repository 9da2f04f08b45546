/*
 * Checks the player's settings: their defaults, how they are stored and clamped, and how a change
 * reaches the rest of the engine. A GameSettings object works on a Settings store passed to it, so
 * most tests fill or inspect that store directly and build the settings on top. Stored values are
 * judged when the settings are built, and written values when a setter is called. Some settings
 * also drive state shared by the whole process, such as the haptics service, so a test that
 * switches it off switches it on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/Canvas.h"
#include "game/settings/GameSettings.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/CaseName.h"

namespace {

using game::GameSettings;
using Toggle = GameSettings::Toggle;

TEST(GameSettingsTest, NothingStoredGivesTheDefaults) {
    engine::Settings store("");
    const GameSettings settings(store);
    EXPECT_EQ(settings.Volume(), GameSettings::c_DefaultVolume);
    EXPECT_EQ(settings.InterfaceScale(), 100);
    EXPECT_TRUE(settings.ShakesOn());
    EXPECT_TRUE(settings.DamageNumbersOn());
    EXPECT_TRUE(settings.VibrationOn());
    EXPECT_FALSE(settings.Get(Toggle::Muted));
    EXPECT_FALSE(settings.Get(Toggle::ReducedFlashing));
    EXPECT_FALSE(settings.Get(Toggle::FullScreen));
    EXPECT_FLOAT_EQ(settings.FlashStrength(), 1.0f);
}

TEST(GameSettingsTest, AStoredVibrationOffSilencesTheHapticsFromTheStart) {
    engine::Settings store("");
    // Has to be stored before the settings are built, since it is the constructor that passes the
    // value on to the haptics.
    store.SetInt(GameSettings::KeyOf(Toggle::Vibration), 0);
    const GameSettings settings(store);
    EXPECT_FALSE(engine::PlatformServices::Haptics().IsEnabled());
    // The haptics service outlives this test; left off, it would stay silent for the tests that
    // follow in the same process.
    engine::PlatformServices::Haptics().SetEnabled(true);
}

TEST(GameSettingsTest, EveryValueSurvivesARestart) {
    engine::testing::TempDirectory directory;
    {
        // The inner scope destroys the settings and their store before the directory is opened
        // again, so the second store can't share memory with the first.
        engine::Settings store(directory.Path());
        GameSettings settings(store);
        settings.SetVolume(30);
        settings.SetInterfaceScale(120);
        // Each toggle is flipped exactly once from its default, which is why the check below
        // expects the opposite of DefaultOf, and a toggle added before Count is covered without a
        // change here.
        for (int i = 0; i < static_cast<int>(Toggle::Count); ++i) settings.Flip(static_cast<Toggle>(i));
    }
    engine::Settings reopened(directory.Path());  // read from the file again
    const GameSettings settings(reopened);
    EXPECT_EQ(settings.Volume(), 30);
    EXPECT_EQ(settings.InterfaceScale(), 120);
    for (int i = 0; i < static_cast<int>(Toggle::Count); ++i) {
        const auto toggle = static_cast<Toggle>(i);
        EXPECT_EQ(settings.Get(toggle), !GameSettings::DefaultOf(toggle)) << GameSettings::LabelOf(toggle);
    }
    // These two follow from the flips: reduced flashing is now on, and Muted is on, so the gain is
    // 0 although the volume is 30.
    EXPECT_FLOAT_EQ(settings.FlashStrength(), GameSettings::c_ReducedFlashStrength);
    EXPECT_FLOAT_EQ(settings.SoundGain(), 0.0f) << "muted";
}

struct StoredCase {
    std::string name;
    std::string key;
    // Written straight to the store, past the setters and their clamping, as an edited or damaged
    // save would hold it.
    int stored;
    int expected;
};

class StoredOutOfRangeTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredOutOfRangeTest, IsClampedWithAWarningNamingTheKey) {
    const StoredCase& c = GetParam();
    engine::Settings store("");
    store.SetInt(c.key, c.stored);
    // The capture must exist before the settings are built, because the warning is logged while
    // they read the store.
    engine::LogCapture log;
    const GameSettings settings(store);
    int read = 0;
    // Picks the getter that belongs to the stored key; any key other than these two is read as the
    // screen shake toggle, so a case for another toggle needs its own branch.
    if (c.key == GameSettings::VOLUME_KEY)
        read = settings.Volume();
    else if (c.key == GameSettings::INTERFACE_SCALE_KEY)
        read = settings.InterfaceScale();
    else
        read = settings.Get(Toggle::ScreenShake) ? 1 : 0;
    EXPECT_EQ(read, c.expected);
    const bool warned = log.Contains(engine::LogLevel::Warning, c.key);
    // Works both ways: a corrected value must warn and a value in range must not. A stored 250
    // reads as 100 with a warning, while 130 for the scale, its upper limit, reads as it is
    // without one.
    EXPECT_EQ(warned, c.stored != c.expected);
}

// Volume runs from 0 to 100 and the interface scale from 80 to 130. A toggle is clamped like a
// number from 0 to 1, so 7 reads as on and -3 as off.
const std::vector<StoredCase> c_StoredCases = {
    {"VolumeBelowZero", GameSettings::VOLUME_KEY, -20, 0},
    {"VolumeAboveAHundred", GameSettings::VOLUME_KEY, 250, 100},
    {"VolumeInRange", GameSettings::VOLUME_KEY, 55, 55},
    {"ScaleTooSmall", GameSettings::INTERFACE_SCALE_KEY, 10, 80},
    {"ScaleTooLarge", GameSettings::INTERFACE_SCALE_KEY, 400, 130},
    {"ScaleAtItsTop", GameSettings::INTERFACE_SCALE_KEY, 130, 130},
    {"ToggleOfSeven", "SETTINGS_SCREEN_SHAKE", 7, 1},
    {"ToggleBelowZero", "SETTINGS_SCREEN_SHAKE", -3, 0},
    {"ToggleOff", "SETTINGS_SCREEN_SHAKE", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Values, StoredOutOfRangeTest, ::testing::ValuesIn(c_StoredCases), testsupport::CaseName());

TEST(GameSettingsTest, WritesAreClampedStoredAndAnnouncedAtOnce) {
    engine::Settings store("");
    GameSettings settings(store);
    int changes = 0;
    // The subscription object is held for the whole test so that the listener stays connected
    // through all three writes.
    const engine::Subscription changed = settings.OnChanged.Connect([&] { ++changes; });
    settings.SetVolume(140);
    EXPECT_EQ(settings.Volume(), 100);
    EXPECT_EQ(store.GetInt(GameSettings::VOLUME_KEY), 100);
    settings.SetInterfaceScale(20);
    EXPECT_EQ(settings.InterfaceScale(), 80);
    settings.Set(Toggle::Vibration, false);
    EXPECT_FALSE(settings.VibrationOn());
    // The fallback of 1 makes a missing key fail the check; with a fallback of 0 it would look
    // like a stored off.
    EXPECT_EQ(store.GetInt("SETTINGS_VIBRATION", 1), 0);
    // One announcement for each of the three setter calls, also for the two whose value had to be
    // clamped.
    EXPECT_EQ(changes, 3);
}

TEST(GameSettingsTest, ShakeScaleAndVibrationReachTheEngineAsSoonAsTheyChange) {
    engine::Engine engine;
    // Uses the game's shared settings, not a local object, after the engine has been made; the
    // changes are then read from the engine's own state.
    GameSettings& settings = GameSettings::Current();
    settings.Set(Toggle::ScreenShake, false);
    EXPECT_FALSE(engine::FeedbackPlayer::ShakesEnabled());
    settings.Set(Toggle::Vibration, false);
    EXPECT_FALSE(engine::PlatformServices::Haptics().IsEnabled());
    settings.Set(Toggle::Vibration, true);
    EXPECT_TRUE(engine::PlatformServices::Haptics().IsEnabled());
    settings.SetInterfaceScale(130);
    // The setting is a percentage and the canvas takes a factor: 130 becomes 1.3.
    EXPECT_FLOAT_EQ(engine::Canvas::InterfaceScale(), 1.3f);
    settings.Set(Toggle::ScreenShake, true);
    EXPECT_TRUE(engine::FeedbackPlayer::ShakesEnabled());
}

}  // namespace
