/*
 * Checks that gameplay time stands still while a pause flag is set and that engine time goes on. A
 * flag is handed to the engine's clock as its pause source; a component then sums the deltas it
 * sees in frames and physics steps and notes when its waits resume. Frames are run by hand at a
 * fixed length, so expected times can be worked out as frame counts. The last tests cover the tie
 * between clock and flag: who holds it, and what happens when it goes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameClock.h"
#include "engine/core/Time.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/support/EventSpy.h"

using namespace engine;
using enginetest::c_Frame;

namespace {

// A pause flag as the game keeps one: a value and an event raised at each write.
class Flag : public PauseSource {
public:
    // The value is stored before the event is raised, so a listener that asks IsPaused sees the
    // new one. Writing the same value again raises the event again.
    void Set(bool value) {
        value_ = value;
        written_.Raise();
    }
    bool IsPaused() const override { return value_; }
    Event<>& PauseWritten() override { return written_; }

private:
    bool value_ = false;
    Event<> written_;
};

// Sums the gameplay deltas it sees in the physics steps and the frames, and runs waits.
class Timer : public Behaviour {
public:
    float fixedGameTime = 0.0f;
    float frameGameTime = 0.0f;
    // Summed in the same steps as fixedGameTime, so the difference between the two is the time
    // spent paused.
    float fixedEngineTime = 0.0f;

    // The time is written only after the wait has ended, so a value set beforehand tells whether
    // it has resumed. The pointer must stay valid until then.
    Task WaitGame(float seconds, double* resumedAt) {
        co_await GameSeconds(seconds);
        *resumedAt = Time::NowPrecise();
    }
    Task WaitEngine(float seconds, double* resumedAt) {
        co_await Seconds(seconds);
        *resumedAt = Time::NowPrecise();
    }

protected:
    void FixedUpdate() override {
        fixedGameTime += Time::GameDeltaTime();
        fixedEngineTime += Time::DeltaTime();
    }
    void Update() override { frameGameTime += Time::GameDeltaTime(); }
};

class GameClockTest : public enginetest::SceneFixture {
protected:
    GameClockTest() {
        timer = &scene().CreateObject("Timer").AddComponent<Timer>();
        // The clock is given the fixture's own flag, so a test pauses the game just by writing to
        // it.
        engine.Clock().SetPauseSource(&flag);
    }
    // Frames of 1/60 s; a physics step of 0.02 s falls in most of them.
    void Frames(int count) { engine.RunFrames(count, c_Frame); }

    Flag flag;
    Timer* timer = nullptr;
};

TEST_F(GameClockTest, GameplayDeltasStandStillWhilePausedInFramesAndPhysicsStepsButEngineTimeRuns) {
    Frames(60);
    flag.Set(true);
    EXPECT_TRUE(Time::GamePaused());
    Frames(60);
    flag.Set(false);
    Frames(60);
    EXPECT_NEAR(timer->frameGameTime, 2.0f, 1e-3f);
    // A physics step is 0.02 s, and up to one step's worth of time can still be waiting for the
    // next frame, hence the wider tolerance here and below.
    EXPECT_NEAR(timer->fixedGameTime, 2.0f, 0.021f);
    EXPECT_NEAR(timer->fixedEngineTime, 3.0f, 0.021f);
    EXPECT_NEAR(Time::GameNow(), 2.0, 1e-3);
    EXPECT_NEAR(Time::NowPrecise(), 3.0, 1e-3);
}

TEST_F(GameClockTest, APauseSetInTheMiddleOfAFrameHoldsWhatRunsAfterIt) {
    Frames(1);
    flag.Set(true);
    // No frame runs between the write and this read: the delta follows the flag at once and is not
    // fixed at the start of the frame.
    EXPECT_EQ(Time::GameDeltaTime(), 0.0f);
    flag.Set(false);
    EXPECT_EQ(Time::GameDeltaTime(), c_Frame);
}

// A wait on gameplay time with a pause somewhere in it: it resumes that much later, while the same
// wait on engine time resumes on time.
struct PausedWaitCase {
    const char* name;
    float wait;         // seconds
    int pauseAtFrame;   // the pause flag is set after this many frames (-1: never)
    int pauseFrames;    // and cleared after this many more
    int resumedFrame;   // the frame in which the gameplay wait resumes
};

void PrintTo(const PausedWaitCase& c, std::ostream* out) { *out << c.name; }

class PausedWaitTest : public GameClockTest, public ::testing::WithParamInterface<PausedWaitCase> {};

TEST_P(PausedWaitTest, AGameplayWaitResumesLaterByThePauseAndAnEngineWaitOnTime) {
    const PausedWaitCase& c = GetParam();
    // Both times start at -1, which no resumed wait can write, so the loop below can tell when the
    // gameplay wait is over. Its limit of 1000 frames ends a wait that never resumes.
    double gameResumed = -1, engineResumed = -1;
    timer->StartTask(timer->WaitGame(c.wait, &gameResumed));
    timer->StartTask(timer->WaitEngine(c.wait, &engineResumed));
    int frame = 0;
    while (gameResumed < 0 && frame < 1000) {
        if (frame == c.pauseAtFrame) flag.Set(true);
        // For a wait of 0.5 s paused at frame 10 for 30 frames, 10 frames count before the pause
        // and 20 after it, so the wait ends in frame 10 + 30 + 20 = 60.
        if (frame == c.pauseAtFrame + c.pauseFrames) flag.Set(false);
        engine.RunFrame(c_Frame);
        ++frame;
    }
    EXPECT_EQ(frame, c.resumedFrame);
    EXPECT_NEAR(gameResumed, c.resumedFrame * static_cast<double>(c_Frame), 1e-6);
    // Adding 0.5 rounds to the nearest frame, as 0.5 s over 1/60 s may come out just under 30. A
    // wait of zero gives 0 frames but still takes one, hence the max below.
    const int engineFrames = static_cast<int>(c.wait / c_Frame + 0.5f);
    EXPECT_NEAR(engineResumed, std::max(engineFrames, 1) * static_cast<double>(c_Frame), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PausedWaitTest,
    ::testing::Values(PausedWaitCase{"NoPause", 0.5f, -1, 0, 30},
                      PausedWaitCase{"PausedHalfASecondMidWait", 0.5f, 10, 30, 60},
                      PausedWaitCase{"PausedFromTheStart", 0.5f, 0, 60, 90},
                      PausedWaitCase{"PausedInTheMiddleOfAShortWait", 0.1f, 3, 6, 12},
                      PausedWaitCase{"ZeroWaitResumesNextFrame", 0.0f, -1, 0, 1},
                      PausedWaitCase{"ZeroWaitWhilePausedStillResumesNextFrame", 0.0f, 0, 100, 1}),
    [](const ::testing::TestParamInfo<PausedWaitCase>& info) { return std::string(info.param.name); });

TEST_F(GameClockTest, EachWriteOfTheFlagIsAnnouncedWithItsValue) {
    testsupport::EventSpy spy(engine.Clock().OnPauseWritten);
    flag.Set(true);
    flag.Set(true);
    flag.Set(false);
    // The second write of true changes nothing and is still announced, so a listener must not take
    // each call for a change.
    EXPECT_EQ(spy.Values<0>(), (std::vector<bool>{true, true, false}));
}

TEST_F(GameClockTest, WithoutAFlagTheClockNeverPausesAndAFlagThatGoesIsForgotten) {
    {
        Flag shortLived;
        engine.Clock().SetPauseSource(&shortLived);
        shortLived.Set(true);
        EXPECT_TRUE(Time::GamePaused());
    }
    // The flag was destroyed while the clock still had it as its source. The clock must have let
    // go, or the next read would reach a dead object.
    EXPECT_EQ(engine.Clock().GetPauseSource(), nullptr);
    EXPECT_FALSE(Time::GamePaused());
    // Six frames of 1/60 s make 0.1 s of gameplay time, so the pause left behind by the dead flag
    // no longer holds.
    Frames(6);
    EXPECT_NEAR(Time::GameNow(), 0.1, 1e-6);
}

TEST_F(GameClockTest, AFlagFollowsTheClockThatTookItLast) {
    GameClock other;
    other.SetPauseSource(&flag);
    // A flag serves one clock at a time: giving it to the second takes it from the first, which
    // then runs unpaused whatever the flag says.
    EXPECT_EQ(engine.Clock().GetPauseSource(), nullptr);
    flag.Set(true);
    EXPECT_TRUE(other.Paused());
    EXPECT_FALSE(engine.Clock().Paused());
}

}  // namespace
