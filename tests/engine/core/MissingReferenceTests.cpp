/*
 * Checks that a missing reference is logged as an error once per component and field name, however
 * often it is reported. The tests make components through the fixture, call Check or Report on
 * them, and read the result back from the fixture's log capture or from WasReported. The record of
 * past reports must tell apart components that follow each other in one slot, and it is emptied by
 * a process state reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/ProcessState.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;
using enginetest::c_Frame;

namespace {

class Needy : public Behaviour {};

class MissingReferenceTest : public enginetest::SceneFixture {
protected:
    Needy& Make(const char* name) { return scene().CreateObject(name).AddComponent<Needy>(); }
    // A member rather than a local, so it already listens when the test body starts, and each test
    // gets a fresh one.
    LogCapture capture;
};

TEST_F(MissingReferenceTest, EachComponentAndFieldIsReportedOnceWithWhatTheGameDoesWithoutIt) {
    Needy& first = Make("First");
    Needy& second = Make("Second");
    const int* unset = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Check logs by itself when the pointer is null, so three passes of three calls give nine
        // reports but three lines.
        EXPECT_FALSE(MissingReference::Check(first, unset, "Needy", "m_Target", "it stands still"));
        MissingReference::Report(first, "Needy", "m_Other");
        MissingReference::Report(second, "Needy", "m_Target", "it stands still");
    }
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "[Needy] First has no m_Target; it stands still");
    EXPECT_EQ(capture.Lines()[1].text, "[Needy] First has no m_Other");
    EXPECT_EQ(capture.Lines()[2].text, "[Needy] Second has no m_Target; it stands still");
    EXPECT_TRUE(MissingReference::WasReported(first, "m_Other"));
    EXPECT_FALSE(MissingReference::WasReported(second, "m_Other"));
}

TEST_F(MissingReferenceTest, ASetReferenceSaysNothing) {
    Needy& needy = Make("Needy");
    int value = 1;
    // The pointer's target doesn't matter here, just that it isn't null.
    EXPECT_TRUE(MissingReference::Check(needy, &value, "Needy", "m_Target"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(MissingReferenceTest, AComponentMadeLaterInTheSameSlotIsReportedAfresh) {
    Needy& gone = Make("Needy");
    MissingReference::Report(gone, "Needy", "m_Target");
    scene().Destroy(&gone.GetGameObject());
    // The frame has to run so that the destroyed object is really gone before new ones are made.
    engine.RunFrame(c_Frame);
    // Four objects give the freed slot several chances to be taken again. Whichever lands there
    // must still be reported: 1 + 4 = 5 lines.
    for (int i = 0; i < 4; ++i) MissingReference::Report(Make("Needy"), "Needy", "m_Target");
    EXPECT_EQ(capture.Count("Needy has no m_Target"), 5u);
}

TEST_F(MissingReferenceTest, AFreshProcessHasReportedNothing) {
    Needy& needy = Make("Needy");
    MissingReference::Report(needy, "Needy", "m_Target");
    // The component stays alive across the reset, so the second line comes from the cleared record
    // and not from a new object.
    ProcessState::ResetAll();
    EXPECT_FALSE(MissingReference::WasReported(needy, "m_Target"));
    MissingReference::Report(needy, "Needy", "m_Target");
    EXPECT_EQ(capture.Count("Needy has no m_Target"), 2u);
}

}  // namespace
