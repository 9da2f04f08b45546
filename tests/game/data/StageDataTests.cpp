/*
 * Checks what stage data does during play: which stage a number picks, how attempts are counted
 * and stored, how bonuses change shared variables and how an enemy entry finds its template. The
 * attempt functions are static, yet their counts turn up in the settings of the engine the test
 * has made, so an engine must exist before they are called. Where an error is expected, the
 * LogCapture is created before the call that should log it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/BonusInfo.h"
#include "game/data/EnemyInfo.h"
#include "game/data/FloatVariable.h"
#include "game/data/SpawnInfo.h"
#include "game/data/StageCollectionData.h"
#include "tests/engine/core/SceneFixture.h"
#include "tests/game/data/ScratchDirectory.h"

namespace {

using game::EnemyInfo;

using StageDataTest = enginetest::SceneFixture;

// The index is the stage number modulo the list's size, brought into range for negative numbers.
// In C++ -1 % 3 is -1, so 3 has to be added to reach index 2; 302 is 3 * 100 + 2 and gives 2.
TEST_F(StageDataTest, StageNumbersWrapAroundTheStageList) {
    auto& collection = engine.Assets().Create<game::StageCollectionData>("Stages");
    std::vector<game::StageData*> stages;
    for (const char* name : {"First", "Second", "Third"}) stages.push_back(&engine.Assets().Create<game::StageData>(name));
    collection.m_AllStages = stages;

    struct Case {
        int stageNumber;
        int expectedIndex;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {6, 0}, {7, 1}, {302, 2}, {-1, 2}, {-3, 0}};
    for (const Case& c : cases) EXPECT_EQ(collection.GetStage(c.stageNumber), stages[c.expectedIndex]) << "stage " << c.stageNumber;
}

// Numbers from 0 to max - 1 are kept as they are. The largest int has no next number, so it is
// replaced by max % 3 = 1, and min % 3 is -2, which wraps to 1.
TEST_F(StageDataTest, AStoredStageNumberNoPlayReachesWrapsToItsPlaceInTheList) {
    auto& collection = engine.Assets().Create<game::StageCollectionData>("Stages");
    for (const char* name : {"First", "Second", "Third"})
        collection.m_AllStages.push_back(&engine.Assets().Create<game::StageData>(name));
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        int inPlay;
    };
    // every number the game writes stands; the rest play (and show) the stage the modulo picks
    const Case cases[] = {{0, 0}, {4, 4}, {max - 1, max - 1}, {max, max % 3}, {-1, 2}, {-3, 0}, {min, 1}};
    for (const Case& c : cases) {
        const int inPlay = game::StageCollectionData::StageNumberInPlay(c.stored, &collection);
        EXPECT_EQ(inPlay, c.inPlay) << "stored " << c.stored;
        // Replacing the number must not change the stage: both numbers have to lead to the same
        // object.
        EXPECT_EQ(collection.GetStage(inPlay), collection.GetStage(c.stored)) << "stored " << c.stored;
    }
    // without a list there is one stage: stage 0
    EXPECT_EQ(game::StageCollectionData::StageNumberInPlay(min, nullptr), 0);
    EXPECT_EQ(game::StageCollectionData::StageNumberInPlay(max, nullptr), 0);
    EXPECT_EQ(game::StageCollectionData::StageNumberInPlay(7, nullptr), 7);
}

// One more attempt would overflow a signed int, which is undefined behaviour, so the counter stops
// at the top.
TEST_F(StageDataTest, AnAttemptCounterAtTheLargestIntStaysThere) {
    engine.GetSettings().SetInt("ATTEMPTS_KEY_LEVEL0", std::numeric_limits<int>::max());
    game::StageCollectionData::AddAttemptsForStage(0);
    EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(0), std::numeric_limits<int>::max());
}

// With no stages the modulo would divide by zero, so the empty list has to be caught first. The
// caller gets null and must handle it.
TEST_F(StageDataTest, AnEmptyStageListAnswersNothingWithAnError) {
    auto& collection = engine.Assets().Create<game::StageCollectionData>("Stages");
    engine::LogCapture log;
    EXPECT_EQ(collection.GetStage(0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds no stage"));
}

TEST_F(StageDataTest, AttemptCountersAreKeptPerStageNumber) {
    // A counter that was never written reads as 0.
    for (int stage = 0; stage < 6; ++stage) EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(stage), 0);

    game::StageCollectionData::AddAttemptsForStage(0);
    EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(0), 1);
    // The key is the prefix plus the stage number. Saved counts are found by this text, so
    // changing it would lose them.
    EXPECT_EQ(engine.GetSettings().GetInt("ATTEMPTS_KEY_LEVEL0"), 1);
    for (int stage = 1; stage < 6; ++stage) EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(stage), 0);

    // stage 12 plays the data of stage 2 (of three) but counts apart, under its own number
    game::StageCollectionData::AddAttemptsForStage(12);
    game::StageCollectionData::AddAttemptsForStage(12);
    EXPECT_EQ(engine.GetSettings().GetInt("ATTEMPTS_KEY_LEVEL12"), 2);
    EXPECT_EQ(game::StageCollectionData::GetAttemptsForStage(2), 0);
}

// Makes its own engine because it needs a known save folder. The second Settings reads the folder
// while the engine is still running, so a save made only at shutdown would fail here. The folder
// is declared first and therefore outlives the engine.
TEST(StageDataSaveTest, AnAttemptIsOnDiskAtOnce) {
    douse_test::ScratchDirectory dir;
    engine::EngineConfig config;
    config.saveDirectory = dir.Path();
    engine::Engine engine(config);
    game::StageCollectionData::AddAttemptsForStage(1);
    engine::Settings onDisk(dir.Path());  // what a restarted game would read
    EXPECT_EQ(onDisk.GetInt("ATTEMPTS_KEY_LEVEL1"), 1);
}

// A bonus adds to the variable and doesn't set it, and each Apply notifies once: 0.25 and 0.5 on
// one factor give 1 + 0.25 + 0.5 = 1.75 and two changes.
TEST_F(StageDataTest, BonusesAddTheirAmountAtEveryApply) {
    auto& hp = engine.Assets().Create<game::FloatVariable>("GlobalHPBonus", 1.0f);
    auto& speed = engine.Assets().Create<game::FloatVariable>("GlobalMovementBonus", 1.0f);
    int hpChanges = 0;
    hp.OnValueChanged.Subscribe([&] { ++hpChanges; });

    struct Case {
        const char* what;
        std::vector<game::BonusInfo> bonuses;
        float expectedHP;
        float expectedSpeed;
        int expectedHPChanges;
    };
    const Case cases[] = {
        {"no bonus", {}, 1.0f, 1.0f, 0},
        {"one bonus", {{&hp, 0.25f}}, 1.25f, 1.0f, 1},
        {"two bonuses of one factor", {{&hp, 0.25f}, {&hp, 0.5f}}, 1.75f, 1.0f, 2},
        {"two factors", {{&hp, 0.1f}, {&speed, 0.2f}}, 1.1f, 1.2f, 1},
    };
    for (const Case& c : cases) {
        hp.SetValue(1.0f);
        speed.SetValue(1.0f);
        // Reset after the SetValue calls, which may themselves notify.
        hpChanges = 0;
        game::SpawnInfo wave;
        wave.m_BonusInfos = c.bonuses;
        for (const game::BonusInfo& bonus : wave.BonusInfos()) bonus.Apply();
        EXPECT_FLOAT_EQ(hp.Value(), c.expectedHP) << c.what;
        EXPECT_FLOAT_EQ(speed.Value(), c.expectedSpeed) << c.what;
        EXPECT_EQ(hpChanges, c.expectedHPChanges) << c.what;
    }

    // the same wave arriving again (the infinity wave) adds again
    game::BonusInfo bonus{&hp, 0.5f};
    hp.SetValue(1.0f);
    bonus.Apply();
    bonus.Apply();
    EXPECT_FLOAT_EQ(hp.Value(), 2.0f);
}

TEST_F(StageDataTest, ABonusWithoutAFactorReportsAndChangesNothing) {
    engine::LogCapture log;
    game::BonusInfo bonus{nullptr, 0.5f};
    bonus.Apply();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BonusInfo]"));
}

// The loop uses the enum's number as index into the table, so the rows must stand in enum order
// and a new enemy needs a row here.
TEST(EnemyInfoNames, EveryEnemyNameIsItsResourcePath) {
    const std::pair<EnemyInfo::EnemyName, const char*> names[] = {
        {EnemyInfo::EnemyName::Firespire, "Firespire"},   {EnemyInfo::EnemyName::Firespire_Fast, "Firespire_Fast"},
        {EnemyInfo::EnemyName::Firespire_Brute, "Firespire_Brute"}, {EnemyInfo::EnemyName::Firespire_Boss, "Firespire_Boss"},
        {EnemyInfo::EnemyName::Flamering, "Flamering"},   {EnemyInfo::EnemyName::Bombstill, "Bombstill"},
        {EnemyInfo::EnemyName::Bombirat, "Bombirat"},     {EnemyInfo::EnemyName::FirePillar, "FirePillar"},
        {EnemyInfo::EnemyName::Sparky, "Sparky"},         {EnemyInfo::EnemyName::Ember, "Ember"},
    };
    for (int value = 0; value < EnemyInfo::c_EnemyNameCount; ++value) {
        const auto& [enemy, name] = names[value];
        EXPECT_EQ(static_cast<int>(enemy), value);
        EXPECT_EQ(EnemyInfo::NameOf(enemy), name);
        EXPECT_EQ(EnemyInfo::Parse(name), enemy);
    }
    // Parse wants the exact spelling, capitals included. The value 10 lies just past the ten
    // names, which are numbered 0 to 9, and yields an empty name.
    EXPECT_EQ(EnemyInfo::Parse("Firespyre"), std::nullopt);
    EXPECT_EQ(EnemyInfo::Parse("firespire"), std::nullopt);
    EXPECT_EQ(EnemyInfo::NameOf(static_cast<EnemyInfo::EnemyName>(10)), "");
}

// An empty component that lets TemplateAs be checked by type.
struct TemplateMarker : engine::Component {};

// The same entry is read before and after its template is registered, so a failed lookup must not
// be remembered. Two reads then give the same object, not a new copy each time.
TEST_F(StageDataTest, TheTemplateIsAskedOfTheResourcesAtEveryRead) {
    EnemyInfo info;
    info.m_Enemy = EnemyInfo::EnemyName::Sparky;
    info.m_Quantity = 4;
    EXPECT_EQ(info.Quantity(), 4);
    EXPECT_EQ(info.Name(), "Sparky");

    {
        engine::LogCapture log;
        EXPECT_EQ(info.TemplateObject(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sparky"));
    }

    engine.GetResources().RegisterTemplate("Sparky", [](engine::GameObject& root) { root.AddComponent<TemplateMarker>(); });
    engine::GameObject* object = info.TemplateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object, engine.GetResources().Load("Sparky"));
    EXPECT_NE(info.TemplateAs<TemplateMarker>(), nullptr);
}

}  // namespace
