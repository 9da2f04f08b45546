/*
 * Checks value assets that can be observed: a write stores the value first and then raises
 * OnValueChanged, even when the value stays the same. The bool, float and int variables are tested
 * on their own, while IntSaveVariable reads and writes the stored settings under its name. The
 * tests of the saved kind share a fixture that gives each test an engine over its own temporary
 * directory, so a second engine on that directory can stand for a restart.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/IntVariable.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The process id separates test programs running side by side and the counter separates calls
// within one, as in douse-savevar-812-1 and then douse-savevar-812-2. A directory left behind
// under a reused process id is removed first.
fs::path FreshDirectory(const char* what) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   (std::string("douse-") + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

EngineConfig SavingTo(const fs::path& dir) {
    EngineConfig config;
    config.saveDirectory = dir;
    return config;
}

template <class V>
void ExpectEveryWriteRaisesOnce(typename std::decay_t<decltype(std::declval<V>().Value())> start,
                                typename std::decay_t<decltype(std::declval<V>().Value())> other) {
    V variable("Shared", start);
    EXPECT_EQ(variable.Value(), start);
    std::vector<decltype(start)> seen;
    // The callback gets no argument and reads the variable back, so the recorded list shows that
    // the new value is in place before the event. For 1.0 and 1.5 the list is 1.0, 1.5, 1.5.
    variable.OnValueChanged.Subscribe([&] { seen.push_back(variable.Value()); });
    variable.SetValue(start);  // the same value still counts as a write
    variable.SetValue(other);
    variable.SetValue(other);
    EXPECT_EQ(seen, (std::vector<decltype(start)>{start, other, other}));
    EXPECT_EQ(variable.Value(), other);
}

TEST(GenericVariable, EveryWriteRaisesTheEventOnceWithTheNewValueInPlace) {
    ExpectEveryWriteRaisesOnce<game::BoolVariable>(false, true);
    ExpectEveryWriteRaisesOnce<game::FloatVariable>(1.0f, 1.5f);
    ExpectEveryWriteRaisesOnce<game::IntVariable>(-3, 7);
}

TEST(GenericVariable, AWriteWithoutSubscribersJustStoresTheValue) {
    game::FloatVariable experience("Experience");
    EXPECT_EQ(experience.Value(), 0.0f);
    experience.SetValue(12.5f);
    EXPECT_EQ(experience.Value(), 12.5f);
    EXPECT_EQ(experience.Name(), "Experience");
}

TEST(GenericVariable, ASubscriberLeavingInsideItsCallbackDoesNotStopTheOthers) {
    game::BoolVariable paused("GamePaused");
    std::vector<std::string> heard;
    // Declared ahead of the lambda and captured by reference, because the id is known only once
    // Subscribe has returned.
    SubscriptionId first = 0;
    first = paused.OnValueChanged.Subscribe([&] {
        heard.push_back("first");
        paused.OnValueChanged.Unsubscribe(first);
    });
    paused.OnValueChanged.Subscribe([&] { heard.push_back("second"); });
    paused.SetValue(true);
    paused.SetValue(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(GenericVariable, LivesInTheAssetRegistryAcrossSceneLoads) {
    Engine engine;
    engine.RegisterScene(0, "Test", [](Scene&) {});
    engine.LoadScene(0);
    auto& paused = engine.Assets().Create<game::BoolVariable>("GamePaused", true);
    EXPECT_TRUE(paused.Value());
    paused.SetValue(false);
    engine.ReloadActiveScene();
    // Compares addresses, so an asset recreated under the same name would fail. Reading false, not
    // the initial true, shows that the value was kept too.
    ASSERT_EQ(engine.Assets().Get<game::BoolVariable>("GamePaused"), &paused);
    EXPECT_FALSE(paused.Value());
}

class IntSaveVariableTest : public ::testing::Test {
protected:
    IntSaveVariableTest() : dir(FreshDirectory("savevar")), engine(std::make_unique<Engine>(SavingTo(dir))) {}
    ~IntSaveVariableTest() override {
        // The engine is destroyed before its save directory is deleted.
        engine.reset();
        fs::remove_all(dir);
    }
    void Restart() {
        // Without this reset, the assignment below would build the new engine while the old one
        // still existed, which is not what a restart does.
        engine.reset();
        engine = std::make_unique<Engine>(SavingTo(dir));
    }

    // Must stay above engine: members are built in declaration order, and the engine's initializer
    // reads dir.
    fs::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(IntSaveVariableTest, AKeyNeverWrittenReadsZero) {
    game::IntSaveVariable stage("CurrentStage");
    EXPECT_EQ(stage.Value(), 0);
}

TEST_F(IntSaveVariableTest, TheValueLivesInStoredSettingsUnderTheAssetsName) {
    game::IntSaveVariable attempts("TotalAttempts");
    attempts.SetValue(attempts.Value() + 1);
    attempts.SetValue(attempts.Value() + 1);
    EXPECT_EQ(attempts.Value(), 2);
    EXPECT_EQ(Settings::Current().GetInt("TotalAttempts"), 2);
    Settings::Current().SetInt("TotalAttempts", 9);  // nothing is cached in the asset
    EXPECT_EQ(attempts.Value(), 9);
}

TEST_F(IntSaveVariableTest, EachWriteIsOnDiskBeforeTheEventAndRaisesItAlsoWhenUnchanged) {
    game::IntSaveVariable stage("CurrentStage");
    std::vector<int> onDisk;
    // A separate Settings object opened on the directory inside the callback sees what has reached
    // the disk by then. The default of -1 tells a missing key from the stored 0 of the last write.
    stage.OnValueChanged.Subscribe([&] { onDisk.push_back(Settings(dir).GetInt("CurrentStage", -1)); });
    stage.SetValue(3);
    stage.SetValue(3);
    stage.SetValue(0);
    EXPECT_EQ(onDisk, (std::vector<int>{3, 3, 0}));
}

TEST_F(IntSaveVariableTest, TwoAssetsWithTheSameNameShareOneValueAndARenameLosesIt) {
    game::IntSaveVariable a("CurrentStage");
    game::IntSaveVariable b("CurrentStage");
    game::IntSaveVariable renamed("CurrentStageNumber");
    a.SetValue(4);
    EXPECT_EQ(b.Value(), 4);
    EXPECT_EQ(renamed.Value(), 0);
}

TEST_F(IntSaveVariableTest, TheValueSurvivesARestart) {
    // A temporary asset, gone at the end of the statement, so the 5 read later can come only from
    // the store.
    game::IntSaveVariable("CurrentStage").SetValue(5);
    Restart();
    EXPECT_EQ(game::IntSaveVariable("CurrentStage").Value(), 5);
}

}  // namespace
