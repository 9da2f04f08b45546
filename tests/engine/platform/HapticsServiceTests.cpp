/*
 * Checks when a Pop() counts, rumbles or is merely logged. It needs Initialize() first and
 * vibration switched on; then it runs the rumble callback if one is set, and logs the pop if not.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LocalHapticsService.h"

using namespace engine;

namespace {

TEST(LocalHapticsService, PopsAreCountedOnceInitialized) {
    LocalHapticsService haptics;
    LogCapture log;
    // Two early pops leave one log entry and no count, and they aren't made up for after
    // Initialize(): the final count is 3, not 5.
    haptics.Pop();
    haptics.Pop();
    EXPECT_EQ(haptics.PopCount(), 0);
    EXPECT_EQ(log.Count("[Haptics] A vibration was asked for before haptics were initialized"), 1u);

    haptics.Initialize();
    haptics.Pop();
    haptics.Pop();
    haptics.Pop();
    EXPECT_TRUE(haptics.IsInitialized());
    EXPECT_EQ(haptics.InitializeCount(), 1);
    EXPECT_EQ(haptics.PopCount(), 3);
}

TEST(LocalHapticsService, EachPopRumblesUnlessVibrationIsSwitchedOff) {
    LocalHapticsService haptics;
    int rumbles = 0;
    haptics.SetRumble([&rumbles] { ++rumbles; });
    haptics.Initialize();
    haptics.Pop();
    EXPECT_EQ(rumbles, 1);
    haptics.SetEnabled(false);
    haptics.Pop();
    haptics.Pop();
    EXPECT_EQ(rumbles, 1) << "switched off: nothing vibrates";
    EXPECT_EQ(haptics.PopCount(), 1);
    haptics.SetEnabled(true);
    haptics.Pop();
    EXPECT_EQ(rumbles, 2);
}

TEST(LocalHapticsService, WithoutARumbleAPopIsLogged) {
    LocalHapticsService haptics;
    haptics.Initialize();
    LogCapture log;
    haptics.Pop();
    EXPECT_EQ(log.Count("[Haptics] Pop"), 1u);
}

}  // namespace
