/*
 * Checks how two version texts compare, and then how the started game uses its platform services:
 * review prompt, social SDK, ad mediation and remote configuration. The version cases are a plain
 * table, while the rest runs the real content through a fixture that puts a recording review
 * service in place before anything loads. LoadGame starts the services, so a replacement service
 * goes in ahead of it. From there the tests play short runs or reload the scene, and read the
 * counts the local services kept. The number of runs played and the reviewed flag outlive a scene
 * reload, and the review tests depend on that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/BuildSecrets.h"
#include "engine/platform/LocalRemoteConfigService.h"
#include "engine/platform/LocalSocialSdkClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingReviewService.h"
#include "engine/platform/Settings.h"
#include "game/DisableQAHack.h"
#include "game/InAppReviewController.h"
#include "game/InAppReviewer.h"
#include "game/RemoteConfig.h"
#include "game/ServiceStartup.h"
#include "game/SocialSdkInitializer.h"
#include "game/VersionNumber.h"
#include "game/core/GameController.h"
#include "game/data/IntSaveVariable.h"
#include "tests/game/content/ContentTestSupport.h"
#include "tests/support/CaseName.h"

namespace contenttest {
namespace {

// --- version numbers -------------------------------------------------------------------------

struct VersionCase {
    // Becomes the last part of the test's name through CaseName, so it has to be unique in the
    // table and hold only letters, digits and underscores.
    const char* name;
    const char* app;
    const char* debug;
    // Three outcomes: true shows the objects, false hides them, and nullopt means that one of the
    // two texts is not a version, so there is no answer at all.
    std::optional<bool> shows;
};

class QAVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(QAVersionTest, TheObjectsShowExactlyForBuildsAtOrAboveTheDebugVersion) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(game::DisableQAHack::Shows(c.app, c.debug), c.shows);
}

const VersionCase c_Versions[] = {
    {"ThePatchAboveTheDebugVersionShows", "1.4.2", "1.4", true},
    {"TheSameVersionShows", "1.4", "1.4", true},
    {"AMissingPartIsLower", "1.4", "1.4.0", false},
    {"MorePartsAreHigher", "1.4.0", "1.4", true},
    {"PartsCompareAsNumbersNotText", "1.10", "1.9", true},
    {"TheDefaultHidesOrdinaryBuilds", "0.1.0", "999.9", false},
    {"FourPartsCount", "2.0.0.1", "2.0.0.0", true},
    {"OnePartIsNoVersion", "1", "1.0", std::nullopt},
    {"FiveParts", "1.2.3.4.5", "1.0", std::nullopt},
    {"AnEmptyPart", "1..2", "1.0", std::nullopt},
    {"ASign", "1.4", "-1.4", std::nullopt},
    {"ASpace", "1.4", "1.4 ", std::nullopt},
    {"Letters", "1.4-beta", "1.0", std::nullopt},
    {"APartBeyond32Bits", "1.4", "1.99999999999", std::nullopt},
    {"Empty", "", "1.0", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Versions, QAVersionTest, ::testing::ValuesIn(c_Versions), testsupport::CaseName());

// --- in a running game --------------------------------------------------------------------------

class ServiceTest : public ContentFixture {
protected:
    void SetUp() override {
        auto review = std::make_unique<engine::RecordingReviewService>();
        // The pointer is taken before the move, because afterwards PlatformServices owns the
        // service and the unique_ptr here is empty.
        review_ = review.get();
        engine::PlatformServices::SetReview(std::move(review));
    }
    // One run from the menu to the end screen.
    void PlayARun() {
        // Expects the menu to be showing, so a test calls LoadGame or reloads the scene before
        // each run.
        PressPlay();
        RunFor(1.1f);
        controller()->EndGame(false);
        RunFor(1.6f);  // the delayed end
        Frames(3);     // the review service answers in later frames
    }
    // Reads the saved total, which keeps counting over scene reloads; the review depends on this
    // number.
    int Attempts() { return installed.data->game.totalAttempts->Value(); }

    // Not owned: valid only while PlatformServices keeps the service that SetUp installed.
    engine::RecordingReviewService* review_ = nullptr;
};

TEST_F(ServiceTest, TheServicesStartOnceWhenTheFirstSceneHasLoaded) {
    EXPECT_FALSE(game::ServiceStartup::HasRun());
    LoadGame();
    EXPECT_TRUE(game::ServiceStartup::HasRun());
    EXPECT_NE(game::InAppReviewer::Instance(), nullptr);
    EXPECT_TRUE(game::RemoteConfig::IsStarted());
    EXPECT_TRUE(engine::PlatformServices::AdMediation().IsInitialized() ||
                engine::BuildSecrets::AdMediationSdkKey().empty())
        << "a build without a key skips the service";
    // The address is kept to compare after the reload; a second start would have made another
    // reviewer.
    game::InAppReviewer* reviewer = game::InAppReviewer::Instance();
    engine.ReloadActiveScene();
    EXPECT_EQ(game::InAppReviewer::Instance(), reviewer) << "a scene load starts nothing again";
}

TEST_F(ServiceTest, TheSocialSdkHearsOfEachReturnToTheGameAndOfNoTripToTheBackground) {
    LoadGame();
    Frames(3);  // the initialization completes with the activation
    // The cast to a reference throws if another client is installed, which fails the test instead
    // of reading a wrong object.
    auto& sdk = dynamic_cast<engine::LocalSocialSdkClient&>(engine::PlatformServices::SocialSdk());
    ASSERT_TRUE(sdk.IsInitialized());
    // The start itself counts as one activation, so the checks below are relative to it: pausing
    // adds none and resuming adds one.
    const int activations = sdk.ActivationCount();
    EXPECT_EQ(activations, 1);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(sdk.ActivationCount(), activations);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(sdk.ActivationCount(), activations + 1);
}

TEST_F(ServiceTest, TheReviewIsAskedAtTheEndOfTheSecondRunAndNeverAgainAcrossRestarts) {
    LoadGame();
    PlayARun();
    EXPECT_EQ(Attempts(), 1);
    EXPECT_EQ(review_->RequestCount(), 0) << "not after the first run";
    engine.ReloadActiveScene();
    PlayARun();
    EXPECT_EQ(Attempts(), 2);
    EXPECT_EQ(review_->RequestCount(), 1);
    EXPECT_EQ(review_->LaunchCount(), 1);
    EXPECT_TRUE(game::InAppReviewer::HasUserReviewed());
    // A second Settings object opened on the same path sees only what has reached the file, so
    // this proves the flag was written without waiting for a later save.
    EXPECT_EQ(engine::Settings(save.Path()).GetInt(game::InAppReviewer::HAS_REVIEWED_KEY), 1) << "saved at once";

    // a restart on the same save: the flag holds, and a direct Show asks nothing either
    engine.ReloadActiveScene();
    PlayARun();
    game::InAppReviewer::Instance()->Show();
    Frames(3);
    EXPECT_EQ(review_->RequestCount(), 1);
}

TEST_F(ServiceTest, ARefusedRequestStoresNothingAndIsNotTriedAgain) {
    // Set before the first run so that the error is already waiting when the second run makes the
    // request.
    review_->SetRequestError(engine::ReviewErrorCode::PlayStoreNotFound);
    LoadGame();
    PlayARun();
    engine.ReloadActiveScene();
    PlayARun();
    EXPECT_EQ(review_->RequestCount(), 1);
    EXPECT_EQ(review_->LaunchCount(), 0);
    // The key must be absent, not merely 0: a failed request leaves no trace in the save.
    EXPECT_FALSE(engine::Settings(save.Path()).HasKey(game::InAppReviewer::HAS_REVIEWED_KEY));
    engine.ReloadActiveScene();
    PlayARun();
    EXPECT_EQ(review_->RequestCount(), 1) << "the total has gone past the count";
}

TEST_F(ServiceTest, APlayerWhoUpdatesWithMoreRunsSavedIsNeverAsked) {
    // The run below raises the total from 5 to 6. The request comes when the total is exactly 2,
    // so a save that is already past it never meets the condition.
    installed.data->game.totalAttempts->SetValue(5);
    LoadGame();
    PlayARun();
    EXPECT_EQ(review_->RequestCount(), 0);
}

TEST_F(ServiceTest, TheTestersPanelShowsWhenTheRemoteDebugVersionArrivesAtOrBelowTheBuilds) {
    auto remote = std::make_unique<engine::LocalRemoteConfigService>("");
    // Kept so the test can push values later, after ownership has gone to PlatformServices.
    engine::LocalRemoteConfigService* config = remote.get();
    engine::PlatformServices::SetRemoteConfig(std::move(remote));
    LoadGame();
    Frames(1);
    engine::GameObject* panel = scene().Find("TestersPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf()) << "hidden while the configuration is not there";
    const std::string version = engine::PlatformServices::AppInfo().Version();
    // No frame runs between this call and the check, so the panel has to react inside SetValues.
    // The build's own version is used as the debug version because equal versions show the panel,
    // whatever the build's number is.
    config->SetValues({{game::RemoteConfig::c_DebugVersionKey, version}});
    EXPECT_TRUE(panel->ActiveSelf()) << "shown again by the update";
    config->SetValues({{game::RemoteConfig::c_DebugVersionKey, "999.9"}});
    EXPECT_FALSE(panel->ActiveSelf());
    config->SetValues({{game::RemoteConfig::c_DebugVersionKey, "soon"}});
    EXPECT_FALSE(panel->ActiveSelf()) << "a text that is no version changes nothing";
}

}  // namespace
}  // namespace contenttest
