/*
 * Checks the stage label and the progress bar against a running schedule. The fixture stores a
 * build step, and its pointers are filled once Load() has built the scene, so a test sets the
 * stage number or the waves first and reads the bar afterwards. The fill is the time played as a
 * share of the summed wave lengths.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UIStageProgression.h"
#include "tests/game/core/RunSceneFixture.h"

namespace runtest {
namespace {

class UIStageProgressionTest : public RunSceneFixture {
protected:
    UIStageProgressionTest() {
        extraBuild = [this](engine::Scene& scene) {
            barObject = &scene.CreateObject("StageBar");
            bar = &barObject->AddComponent<game::UIStageProgression>();
            fill = &scene.CreateObject("Fill", &barObject->GetTransform()).AddComponent<engine::Image>();
            label = &scene.CreateObject("Label", &barObject->GetTransform()).AddComponent<engine::TextLabel>();
            // Starts full, so an empty bar before the run shows that the component set it.
            fill->SetFillAmount(1.0f);
            bar->m_Fill = fill;
            bar->m_StageLabel = label;
        };
    }

    engine::GameObject* barObject = nullptr;
    game::UIStageProgression* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::TextLabel* label = nullptr;
};

// The stored number counts from zero, so 3 reads STAGE 4. The lowest int is written as -2147483647
// - 1 because 2147483648 does not fit an int before the minus applies.
TEST_F(UIStageProgressionTest, TheLabelNamesTheStageCountedFromOne) {
    // a number no play reaches wraps to the stage it plays (the fixture has one): nothing overflows
    for (auto [stored, text] : {std::pair{0, "STAGE 1"}, std::pair{3, "STAGE 4"}, std::pair{2147483646, "STAGE 2147483647"},
                                std::pair{2147483647, "STAGE 1"}, std::pair{-2147483647 - 1, "STAGE 1"}}) {
        stageNumber->SetValue(stored);
        Load();
        Frames(1);
        EXPECT_EQ(label->Text(), text);
    }
}

TEST_F(UIStageProgressionTest, TheBarFillsWithTheScheduleClockAndHidesAtItsEnd) {
    data->m_SpawnInfos = {Wave(1.0f, {{EnemyName::Firespire, 1}}), Wave(1.0f, {{EnemyName::Firespire, 1}})};
    Load();
    Frames(1);
    EXPECT_FLOAT_EQ(bar->TotalGameTime(), 2.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);  // before the run starts
    controller->StartGame();
    RunFor(1.0f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f);
    // a pause holds the bar
    paused->SetValue(true);
    RunFor(1.0f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f);
    paused->SetValue(false);
    // The paused second does not count: 1.0 + 0.9 = 1.9 of 2 seconds leaves the bar up, and 0.2
    // more passes the end.
    RunFor(0.9f);
    EXPECT_TRUE(barObject->ActiveSelf());
    RunFor(0.2f);
    EXPECT_TRUE(spawner->SpawnFinished());
    EXPECT_FALSE(barObject->ActiveSelf());
}

TEST_F(UIStageProgressionTest, AScheduleOfNoLengthHidesTheBarAtItsFirstFrame) {
    // With a total length of 0 there is no share to show, so the bar goes even without
    // StartGame().
    data->m_SpawnInfos = {Wave(0.0f, {})};
    Load();
    Frames(1);
    EXPECT_FALSE(barObject->ActiveSelf());
}

}  // namespace
}  // namespace runtest
