/*
 * Checks when coroutine tasks owned by a behaviour start, resume, stop and give up their frames,
 * by running an engine one fixed step at a time. Coroutines append tagged lines to a CallLog
 * shared with the owner's Update and LateUpdate and the draw callback, so comparing the log checks
 * order as well as count. Take empties the log, which lets a test look at one frame on its own.
 * Two parameterised suites cover mixed wait sequences and timed waits, and the last test drives
 * the scheduler directly to check which slots it hands out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;
using enginetest::c_Frame;
using enginetest::CallLog;

namespace {

// Counts live coroutine frames: a stopped task must release its locals.
struct FrameGuard {
    // Borrowed counter: it must outlive any coroutine frame holding the guard, since the
    // destructor writes through it.
    int* live;
    explicit FrameGuard(int* counter) : live(counter) { ++*live; }
    ~FrameGuard() { --*live; }
};

// Its coroutines use log unchecked, so a test must set it before starting one that writes lines;
// Update and LateUpdate accept a null log.
class Tasker : public Behaviour {
public:
    CallLog* log = nullptr;
    int liveFrames = 0;
    // Filled by the test from StartTask's result; StopsItself reads it after its first wait.
    TaskHandle selfHandle;
    TaskHandle childHandle;

    // The tag is taken by value so that the coroutine frame owns it across waits. With frames = 2
    // the lines are begin, frame1, frame2 and end, the last two written in the same resume.
    Task EveryFrame(std::string tag, int frames) {
        FrameGuard guard(&liveFrames);
        log->Add(tag, "begin");
        for (int i = 1; i <= frames; ++i) {
            co_await NextFrame{};
            log->Add(tag, ("frame" + std::to_string(i)).c_str());
        }
        log->Add(tag, "end");
    }

    Task AtEndOfFrame(std::string tag, int times) {
        FrameGuard guard(&liveFrames);
        for (int i = 0; i < times; ++i) {
            // From the second round on, this wait begins while the end-of-frame pass is still
            // running, so times = 2 takes two frames.
            co_await EndOfFrame{};
            log->Add(tag, "endOfFrame");
        }
    }

    // The result goes through a pointer, so the caller's variable must live until the task has
    // resumed or been stopped.
    Task After(float seconds, double* resumedAt) {
        co_await Seconds(seconds);
        *resumedAt = Time::NowPrecise();
    }

    Task StopsItself() {
        FrameGuard guard(&liveFrames);
        // This wait lets StartTask return, so the caller can store selfHandle before the task uses
        // it.
        co_await NextFrame{};
        StopTask(selfHandle);
        log->Add("self", "afterStop");  // runs on to its next wait, then it is gone
        co_await NextFrame{};
        log->Add("self", "never");
    }

    Task StartsChild() {
        // Runs during the parent's own first stretch, so childHandle is set by the time the
        // parent's StartTask returns.
        childHandle = StartTask(EveryFrame("child", 3));
        // Never finishes, so the parent can only end by being stopped.
        for (;;) co_await NextFrame{};
    }

    Task Throws() {
        // Puts the throw in a later frame's resume rather than inside the StartTask call.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    // The victim is passed by pointer and read only after the wait, so the test can fill the
    // handle after starting this task.
    Task StopsAndReplaces(TaskHandle* victim) {
        co_await EndOfFrame{};
        log->Add("replacer", "endOfFrame");
        StopTask(*victim);
        StartTask(AtEndOfFrame("replacement", 1));
    }

protected:
    void Update() override {
        if (log) log->Add("b", "Update");
    }
    void LateUpdate() override {
        if (log) log->Add("b", "LateUpdate");
    }
};

class TaskTest : public enginetest::SceneFixture {
protected:
    TaskTest() {
        object = &scene().CreateObject("Owner");
        tasker = &object->AddComponent<Tasker>();
        tasker->log = &log;
        engine.SetDrawCallback([this] { log.Add("frame", "draw"); });
        // Runs the owner's first frame here and drops its lines, so that a test starts with an
        // empty log.
        engine.RunFrame(c_Frame);
        log.Take();
    }

    CallLog log;
    GameObject* object = nullptr;
    Tasker* tasker = nullptr;
};

// The first stretch runs inside StartTask, so t.begin is there before a frame has run. In the
// second frame t.frame2 and t.end come together, and by the end of that frame the handle reports
// stopped and the guard has released its count.
TEST_F(TaskTest, RunsAtOnceToItsFirstWaitThenResumesOncePerFrameBetweenUpdateAndLateUpdate) {
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 2));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"t.begin"}));
    EXPECT_TRUE(handle.IsRunning());
    engine.RunFrame(c_Frame);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Update", "t.frame1", "b.LateUpdate", "frame.draw"}));
    engine.RunFrame(c_Frame);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Update", "t.frame2", "t.end", "b.LateUpdate", "frame.draw"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(tasker->liveFrames, 0);
}

// "first" waits again while the pass is still running. Were that wait served in the same pass,
// frame one would log first.endOfFrame twice and frame two not at all.
TEST_F(TaskTest, EndOfFrameResumesAfterDrawingInWaitOrderAndWaitingAgainMeansTheNextFrame) {
    tasker->StartTask(tasker->AtEndOfFrame("first", 2));
    tasker->StartTask(tasker->AtEndOfFrame("second", 1));
    engine.RunFrame(c_Frame);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Update", "b.LateUpdate", "frame.draw", "first.endOfFrame",
                                                    "second.endOfFrame"}));
    engine.RunFrame(c_Frame);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Update", "b.LateUpdate", "frame.draw", "first.endOfFrame"}));
}

class Doomed : public Behaviour {
public:
    // Must be set before the object is destroyed, because OnDestroy uses it unchecked.
    CallLog* log = nullptr;

protected:
    void OnDestroy() override { log->Add("doomed", "OnDestroy"); }
};

TEST_F(TaskTest, EndOfFrameComesBeforeTheDeferredDestroys) {
    auto& doomed = scene().CreateObject("Doomed").AddComponent<Doomed>();
    doomed.log = &log;
    tasker->StartTask(tasker->AtEndOfFrame("t", 1));
    // Asked for before the frame runs, yet OnDestroy is expected last, after the drawing and the
    // end-of-frame tasks.
    scene().Destroy(&doomed.GetGameObject());
    engine.RunFrame(c_Frame);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"b.Update", "b.LateUpdate", "frame.draw", "t.endOfFrame",
                                                    "doomed.OnDestroy"}));
}

TEST_F(TaskTest, AStoppedEndOfFrameTaskIsNotResumedAndItsSlotsNewTaskWaitsForTheNextFrame) {
    // the replacer waits first, so it runs first in the pass, frees the victim's slot and starts
    // a task that takes that slot
    TaskHandle victim;
    // The handle is still empty here; the next line fills it before the frame in which the
    // replacer reads it.
    tasker->StartTask(tasker->StopsAndReplaces(&victim));
    victim = tasker->StartTask(tasker->AtEndOfFrame("victim", 1));
    engine.RunFrame(c_Frame);
    auto calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim.endOfFrame"), 0);
    // The replacement began its wait during the pass, so it is due one frame later.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "replacement.endOfFrame"), 0);
    engine.RunFrame(c_Frame);
    calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "replacement.endOfFrame"), 1);
}

// Waits of every kind in turn, to check that an end-of-frame wait is never lost between them.
Task WaitsInTurn(CallLog& log, std::string tag, std::vector<WaitKind> waits) {
    // The tag and the list are copies in the coroutine frame, but log is a reference and must
    // outlive the task. The number logged is that of the wait just finished, counted from 1.
    for (size_t i = 0; i < waits.size(); ++i) {
        switch (waits[i]) {
            case WaitKind::EndOfFrame: co_await EndOfFrame{}; break;
            // Half a step is over by the next frame, so this wait also resumes one frame on, but
            // by way of the timed wait.
            case WaitKind::Seconds: co_await Seconds(0.5f * c_Frame); break;
            default: co_await NextFrame{}; break;
        }
        log.Add(tag, std::to_string(i + 1).c_str());
    }
}

struct EndOfFrameCase {
    const char* name;
    std::vector<WaitKind> firstWaits, secondWaits;  // the second task starts after the first
    int stopFirstAfterFrame;                        // 0: never stopped
    std::vector<std::string> log;                   // three frames, "|" for each frame's draw
};

constexpr WaitKind c_Next = WaitKind::NextFrame, c_End = WaitKind::EndOfFrame, c_Sec = WaitKind::Seconds;

const EndOfFrameCase c_EndOfFrameCases[] = {
    {"TwoEndOfFrameWaitsInARowTakeTwoFrames", {c_End, c_End}, {}, 0, {"|", "a.1", "|", "a.2", "|"}},
    {"AnEndOfFrameWaitAfterANextFrameWaitEndsTheSameFrame", {c_Next, c_End}, {}, 0, {"a.1", "|", "a.2", "|", "|"}},
    {"EndOfFrameAfterOtherWaitsIsStillHeard", {c_End, c_Next, c_Sec, c_End}, {}, 0,
     {"|", "a.1", "a.2", "|", "a.3", "|", "a.4"}},
    {"TwoTasksAtTheEndOfFrameResumeInTheOrderTheyStarted", {c_End, c_End}, {c_End}, 0,
     {"|", "a.1", "b.1", "|", "a.2", "|"}},
    {"AStoppedEndOfFrameTaskLeavesTheOtherWaiting", {c_End, c_End}, {c_Next, c_Next, c_End}, 1,
     {"b.1", "|", "a.1", "b.2", "|", "b.3", "|"}},
    {"AFinishedEndOfFrameTaskLeavesTheOtherWaiting", {c_End}, {c_Next, c_Next, c_End}, 0,
     {"b.1", "|", "a.1", "b.2", "|", "b.3", "|"}},
};

class EndOfFrameTest : public TaskTest, public ::testing::WithParamInterface<EndOfFrameCase> {};

TEST_P(EndOfFrameTest, EveryEndOfFrameWaitResumesAfterThatFramesDrawing) {
    const EndOfFrameCase& c = GetParam();
    // Replaces the fixture's callback, so a draw shows as a bare "|" as in the case table.
    engine.SetDrawCallback([this] { log.calls.push_back("|"); });
    tasker->log = nullptr;  // the tasks' lines only
    TaskHandle first = tasker->StartTask(WaitsInTurn(log, "a", c.firstWaits));
    // An empty list means there is no second task, not one that ends at once.
    if (!c.secondWaits.empty()) tasker->StartTask(WaitsInTurn(log, "b", c.secondWaits));
    for (int frame = 1; frame <= 3; ++frame) {
        engine.RunFrame(c_Frame);
        // Stopping comes after the frame has run, so with 1 the first task still logs a.1 but
        // never a.2. Frames count from 1, so 0 matches none.
        if (frame == c.stopFirstAfterFrame) tasker->StopTask(first);
    }
    EXPECT_EQ(log.Take(), c.log);
}

INSTANTIATE_TEST_SUITE_P(Waits, EndOfFrameTest, ::testing::ValuesIn(c_EndOfFrameCases), testsupport::CaseName());

struct SecondsCase {
    const char* name;
    float seconds;
    // The smallest count, at least 1, whose total time reaches the wait: 0.02 s is more than one
    // step of about 0.0167 s, so it takes 2, and a wait of 0 still takes 1.
    int framesUntilResumed;
};

class SecondsTest : public TaskTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTest, ResumesInTheFirstFrameWhoseEngineTimeReachesTheWait) {
    const SecondsCase& c = GetParam();
    // A negative value means not resumed yet; the loop below relies on it to catch an early
    // resume.
    double resumedAt = -1;
    const double startedAt = Time::NowPrecise();
    tasker->StartTask(tasker->After(c.seconds, &resumedAt));
    for (int frame = 1; frame < c.framesUntilResumed; ++frame) {
        engine.RunFrame(c_Frame);
        ASSERT_LT(resumedAt, 0) << "resumed early, in frame " << frame;
    }
    engine.RunFrame(c_Frame);
    // The task must resume in the last frame run, so the elapsed time is the whole number of
    // steps, not the seconds asked for: JustOverAFrame gives about 0.0333, not 0.02.
    EXPECT_NEAR(resumedAt - startedAt, c.framesUntilResumed * static_cast<double>(c_Frame), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Waits, SecondsTest,
                         ::testing::Values(SecondsCase{"ATenth", 0.1f, 6},  // six frames of 1/60 s make 0.1 s
                                           SecondsCase{"AHalf", 0.5f, 30}, SecondsCase{"JustOverAFrame", 0.02f, 2},
                                           SecondsCase{"NoneWaitsForTheNextFrame", 0.0f, 1},
                                           SecondsCase{"ExactlyOneFrame", 1.0f / 60, 1}),
                         testsupport::CaseName());

TEST_F(TaskTest, StopTaskEndsAWaitingTaskAndReleasesItsFrame) {
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 5));
    log.Take();
    EXPECT_EQ(tasker->liveFrames, 1);
    // The frame is released inside this call: the count is back to 0 before another engine frame
    // runs.
    tasker->StopTask(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(tasker->liveFrames, 0);
    engine.RunFrames(2, c_Frame);
    // rfind from position 0 matches only a prefix, so this checks that no line begins with the
    // task's tag.
    for (const auto& call : log.Take()) EXPECT_EQ(call.rfind("t.", 0), std::string::npos) << call;
}

TEST_F(TaskTest, ATaskThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    // The assignment happens once the task has reached its first wait, in time for the next frame,
    // when it stops itself through this handle.
    tasker->selfHandle = tasker->StartTask(tasker->StopsItself());
    engine.RunFrames(3, c_Frame);
    auto calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "self.afterStop"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "self.never"), 0);
    EXPECT_EQ(tasker->liveFrames, 0);
    EXPECT_FALSE(tasker->selfHandle.IsRunning());
}

TEST_F(TaskTest, DeactivatingTheOwnerStopsItsTasksForGood) {
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 5));
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(tasker->liveFrames, 0);
    object->SetActive(true);
    engine.RunFrames(2, c_Frame);
    // Looks for "t.frame" rather than "t.", because t.begin from the start is still in the log.
    for (const auto& call : log.Take()) EXPECT_EQ(call.rfind("t.frame", 0), std::string::npos) << call;
}

TEST_F(TaskTest, DeactivatingAParentStopsTheTasksOfItsChildren) {
    auto& parent = scene().CreateObject("Parent");
    object->GetTransform().SetParent(&parent.GetTransform());
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 5));
    // Only the parent is switched off; the task belongs to the child object, so the stop has to
    // travel down the hierarchy.
    parent.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, DisablingTheBehaviourLeavesItsTasksRunning) {
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 5));
    tasker->SetEnabled(false);
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(handle.IsRunning());
    // The owner's Update and LateUpdate lines are missing because it is disabled, while the task
    // still resumes before the draw.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"t.begin", "t.frame1", "frame.draw"}));
}

TEST_F(TaskTest, DestroyingTheOwnerStopsItsTasks) {
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 5));
    scene().Destroy(object);
    // The destroy is deferred, so a frame has to run before the task counts as stopped.
    engine.RunFrame(c_Frame);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, ATaskStartedByATaskOutlivesItsStop) {
    TaskHandle parent = tasker->StartTask(tasker->StartsChild());
    ASSERT_TRUE(tasker->childHandle.IsRunning());
    tasker->StopTask(parent);
    // Three frames are just enough for the child's frame3 and end, both logged after its parent
    // was stopped.
    engine.RunFrames(3, c_Frame);
    auto calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.frame3"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.end"), 1);
}

TEST_F(TaskTest, StartTaskOnAnInactiveObjectIsRefusedAndNeverRunsTheTask) {
    object->SetActive(false);
    LogCapture capture;
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Task couldn't be started because the game object 'Owner' is inactive"));
    // Calling EveryFrame creates the coroutine, but its body must not begin: there is no t.begin
    // line, and no guard was ever counted.
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(tasker->liveFrames, 0);
}

TEST_F(TaskTest, StartTaskOnAnObjectBeingDestroyedIsRefused) {
    // No frame runs after this, so the object is still waiting for its destroy when the start is
    // refused.
    scene().Destroy(object);
    LogCapture capture;
    TaskHandle handle = tasker->StartTask(tasker->EveryFrame("t", 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TaskTest, AnOldHandleStaysStoppedWhenItsSlotRunsANewTask) {
    TaskHandle old = tasker->StartTask(tasker->EveryFrame("old", 1));
    tasker->StopTask(old);
    TaskHandle copyOfOld = old;  // cleared by StopTask; keep a raw copy as an outside holder would
    TaskHandle first = tasker->StartTask(tasker->EveryFrame("a", 1));
    // Takes the slot and generation while first is still running, so that this handle keeps naming
    // the old task after the stop.
    TaskHandle stale(first.Slot(), first.GenerationValue());
    first.Stop();
    TaskHandle reused = tasker->StartTask(tasker->EveryFrame("b", 3));
    // Without slot reuse the checks below would prove nothing. Both handles now name the same
    // slot, so only the generation tells them apart.
    ASSERT_EQ(reused.Slot(), stale.Slot());
    EXPECT_FALSE(stale.IsRunning());
    stale.Stop();  // must not stop the new task in the slot
    EXPECT_TRUE(reused.IsRunning());
    EXPECT_FALSE(copyOfOld.IsRunning());
}

TEST_F(TaskTest, AThrowingTaskIsReportedAndEndsWhileOthersRunOn) {
    LogCapture capture;
    // Started before the good task, so the throw comes first and the other must still be resumed
    // after it.
    TaskHandle bad = tasker->StartTask(tasker->Throws());
    tasker->StartTask(tasker->EveryFrame("good", 2));
    engine.RunFrames(2, c_Frame);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Frame task failed: boom"));
    EXPECT_FALSE(bad.IsRunning());
    auto calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.end"), 1);
}

// One task waits for the next frame and the other for the end of the frame, so the stop has to
// reach both kinds of wait.
TEST_F(TaskTest, StopAllTasksStopsEveryTaskOfTheBehaviour) {
    TaskHandle a = tasker->StartTask(tasker->EveryFrame("a", 5));
    TaskHandle b = tasker->StartTask(tasker->AtEndOfFrame("b", 5));
    tasker->StopAllTasks();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(tasker->liveFrames, 0);
}


// Starts a task each time it is enabled, as pooled effects do.
class StartsOnEnable : public Behaviour {
public:
    int resumes = 0;
    TaskHandle handle;
    // Starts true so that the test fails if OnDisable never runs.
    bool startedInDisable = true;

    Task Tick() {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    }
    Task SwitchesItselfOff(CallLog* log) {
        co_await NextFrame{};
        // Deactivating the owner stops this task while it is running; the line after it still
        // runs, and the wait that follows is its last.
        GetGameObject().SetActive(false);
        log->Add("switch", "afterSetActive");
        co_await NextFrame{};
        log->Add("switch", "never");
    }

protected:
    // Each enabling overwrites the handle; the earlier task has by then been stopped by the
    // deactivation.
    void OnEnable() override { handle = StartTask(Tick()); }
    void OnDisable() override { startedInDisable = StartTask(Tick()).IsRunning(); }
};

TEST_F(TaskTest, ATaskCanBeStartedInOnEnableButNotInOnDisable) {
    auto& object = scene().CreateObject("Effect");
    auto& effect = object.AddComponent<StartsOnEnable>();
    // Already running here, with no frame run since AddComponent, so OnEnable was called within
    // it.
    EXPECT_TRUE(effect.handle.IsRunning());
    engine.RunFrames(2, c_Frame);
    EXPECT_EQ(effect.resumes, 2);

    LogCapture capture;
    object.SetActive(false);
    EXPECT_FALSE(effect.startedInDisable);
    EXPECT_FALSE(effect.handle.IsRunning());
    object.SetActive(true);
    EXPECT_TRUE(effect.handle.IsRunning());
    engine.RunFrame(c_Frame);
    // Two resumes before the switch-off and one from the new task; had the old one survived, there
    // would be four.
    EXPECT_EQ(effect.resumes, 3);
}

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    auto& object = scene().CreateObject("Switch");
    auto& owner = object.AddComponent<StartsOnEnable>();
    TaskHandle handle = owner.StartTask(owner.SwitchesItselfOff(&log));
    engine.RunFrames(3, c_Frame);
    auto calls = log.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "switch.afterSetActive"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "switch.never"), 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(TaskTest, TasksStartedBeforeTheFirstFrameCountFromSceneStart) {
    double resumedAt = -1;
    // The fixture has already run a frame, so a reload gives a scene that has run none. The object
    // and tasker members belong to the scene before it and are not used from here on.
    Engine::Get().ReloadActiveScene();
    auto& fresh = scene().CreateObject("Fresh").AddComponent<Tasker>();
    const double loadedAt = Time::NowPrecise();
    fresh.StartTask(fresh.After(0.1f, &resumedAt));
    // Five steps are about 0.083 s, short of 0.1; the sixth reaches it.
    engine.RunFrames(5, c_Frame);
    EXPECT_LT(resumedAt, 0);
    engine.RunFrame(c_Frame);
    EXPECT_NEAR(resumedAt - loadedAt, 0.1, 1e-6);
}

}  // namespace

namespace {

// Never ends by itself, so its slot stays taken until the task is stopped.
Task WaitsEveryFrame() {
    for (;;) co_await NextFrame{};
}

// The tasks of a scene loaded after another take the same slots as in a fresh engine, so they
// resume in the same order (a replay of a later run plays in a fresh engine).
TEST(TaskSlots, AfterASceneLoadTheFreeSlotsAreTakenLowestFirstAsAFreshSchedulerWouldGrow) {
    Engine engine;
    TaskScheduler& tasks = engine.Tasks();
    std::vector<TaskHandle> first;
    for (int i = 0; i < 4; ++i) first.push_back(tasks.Start(WaitsEveryFrame(), nullptr));
    // Stopped in a mixed order, so the ascending slots expected below cannot simply mirror the
    // order of freeing.
    for (int i : {1, 3, 0, 2}) tasks.Stop(first[static_cast<size_t>(i)]);
    tasks.ReuseSlotsInOrder();
    std::vector<uint32_t> slots;
    // One more start than there are free slots: the fifth must take a new slot, right after the
    // highest used so far.
    for (int i = 0; i < 5; ++i) slots.push_back(tasks.Start(WaitsEveryFrame(), nullptr).Slot());
    EXPECT_EQ(slots, (std::vector<uint32_t>{first[0].Slot(), first[1].Slot(), first[2].Slot(), first[3].Slot(),
                                            first[3].Slot() + 1}));
    tasks.StopAll();
}

}  // namespace
