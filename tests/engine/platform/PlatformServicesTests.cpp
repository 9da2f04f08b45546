/*
 * Checks how PlatformServices hands out its services: which directory they work on, how long they
 * live and how a test can put its own in their place. The services sit behind static accessors, so
 * they outlast a single test unless Reset() drops them, which the fixture does after each one.
 * Local services follow the save directory of the running engine and work in memory when there is
 * no engine or no directory. The last test runs the clients that take credentials through the same
 * accessors and then searches the log and the files for those credentials.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/BuildSecrets.h"
#include "engine/platform/LocalAdMediationClient.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalAppInfo.h"
#include "engine/platform/LocalAttributionClient.h"
#include "engine/platform/LocalHapticsService.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/LocalRemoteConfigService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingReviewService.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using engine::testing::FilesBelow;
using engine::testing::ReadText;
using engine::testing::TempDirectory;
using engine::testing::WriteText;

namespace {

class PlatformServicesTest : public ::testing::Test {
protected:
    // Runs while dir still exists, so services made on that directory are dropped before it is
    // removed. Without it the next test would start with the services of this one.
    void TearDown() override { PlatformServices::Reset(); }

    // Starts an engine with one empty scene loaded, enough to run frames. The caller owns it, and
    // an empty path gives an engine without a save directory.
    std::unique_ptr<Engine> StartEngine(const std::filesystem::path& saveDirectory) {
        EngineConfig config;
        config.saveDirectory = saveDirectory;
        auto engine = std::make_unique<Engine>(config);
        engine->RegisterScene(0, "Test", [](Scene&) {});
        engine->LoadScene(0);
        return engine;
    }

    TempDirectory dir;
};

TEST_F(PlatformServicesTest, ServicesAreMadeOnTheEnginesSaveDirectory) {
    auto engine = StartEngine(dir.Path());
    PlatformServices::Analytics().LevelStarted(1, 2);
    EXPECT_EQ(LocalAnalyticsService::ReadFile(dir / LocalAnalyticsService::c_FileName).size(), 1u);

    const std::string id = PlatformServices::AppInfo().DeviceId();
    // The file holds the same id that DeviceId() returned, followed by one newline.
    EXPECT_EQ(ReadText(dir / LocalAppInfo::c_DeviceIdFileName), id + "\n");
    EXPECT_EQ(PlatformServices::AppInfo().Version(), DOUSE_VERSION);

    // Written before the first call to RemoteConfig(), because the local service reads its file
    // when it is constructed. Written later, it would need a Reload() to be seen.
    WriteText(dir / LocalRemoteConfigService::c_FileName, R"({"debug_v": "0.1"})");
    EXPECT_EQ(PlatformServices::RemoteConfig().GetString("debug_v", "999.9"), "0.1");

    NotificationChannel channel;
    channel.id = "default_id";
    auto& notifications = PlatformServices::Notifications();
    notifications.RegisterChannel(channel);
    notifications.Send(0, Notification{"t", "x", "icon_0", std::chrono::system_clock::now() + std::chrono::hours(24), true},
                       "default_id");
    EXPECT_TRUE(std::filesystem::exists(dir / LocalNotificationService::c_FileName));
    EXPECT_EQ(&PlatformServices::Notifications(), &notifications) << "made once";
}

TEST_F(PlatformServicesTest, EngineWithoutSaveDirectoryKeepsEverythingInMemory) {
    auto engine = StartEngine({});
    PlatformServices::Analytics().GameStarted();
    PlatformServices::AppInfo().DeviceId();
    EXPECT_TRUE(PlatformServices::SaveDirectory().empty());
    // The cast to a reference throws std::bad_cast if another kind of service is in place, which
    // fails the test instead of reading the wrong object.
    auto& analytics = dynamic_cast<LocalAnalyticsService&>(PlatformServices::Analytics());
    EXPECT_EQ(analytics.Events().size(), 1u);
    EXPECT_FALSE(PlatformServices::RemoteConfig().IsReady());
}

TEST_F(PlatformServicesTest, NewEngineWithAnotherSaveDirectoryGetsItsOwnServices) {
    TempDirectory second;
    auto engine = StartEngine(dir.Path());
    PlatformServices::Analytics().LevelStarted(1, 1);
    const std::string firstId = PlatformServices::AppInfo().DeviceId();
    // The old engine goes first. A plain assignment from StartEngine() would build the new engine
    // while the old one is still alive.
    engine.reset();

    engine = StartEngine(second.Path());
    PlatformServices::Analytics().LevelStarted(2, 1);
    // Still one event in the first directory: the event for level 2 went only to the second, so no
    // service kept writing to the old path.
    EXPECT_EQ(LocalAnalyticsService::ReadFile(dir / LocalAnalyticsService::c_FileName).size(), 1u);
    EXPECT_EQ(LocalAnalyticsService::ReadFile(second / LocalAnalyticsService::c_FileName).size(), 1u);
    EXPECT_NE(PlatformServices::AppInfo().DeviceId(), firstId);
    EXPECT_EQ(PlatformServices::SaveDirectory(), second.Path());
}

TEST_F(PlatformServicesTest, ReviewAnswerOfAnEngineThatIsGoneNeverArrives) {
    auto engine = StartEngine(dir.Path());
    bool answered = false;
    PlatformServices::Review().RequestReviewFlow([&](ReviewRequestResult) { answered = true; });
    // The request is still unanswered here. The second engine uses the same directory, so only the
    // change of engine can keep the answer from arriving in its first frame.
    engine.reset();
    engine = StartEngine(dir.Path());
    engine->RunFrame(1.0f / 60);
    EXPECT_FALSE(answered);
}

TEST_F(PlatformServicesTest, HandedInServicesReplaceTheLocalOnesUntilReset) {
    auto engine = StartEngine(dir.Path());
    auto review = std::make_unique<RecordingReviewService>();
    review->SetRequestError(ReviewErrorCode::PlayStoreNotFound);
    // Ownership moves to PlatformServices on the next line. This pointer only observes the service
    // and must not be followed once SetReview(nullptr) has let it go.
    RecordingReviewService* recorder = review.get();
    PlatformServices::SetReview(std::move(review));

    std::optional<ReviewErrorCode> error;
    PlatformServices::Review().RequestReviewFlow([&](ReviewRequestResult r) { error = r.error; });
    // The callback runs in a frame of the engine, not inside RequestReviewFlow(), so error stays
    // empty until this call.
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(error, ReviewErrorCode::PlayStoreNotFound);
    EXPECT_EQ(recorder->RequestCount(), 1);

    TempDirectory other;
    engine.reset();
    engine = StartEngine(other.Path());
    EXPECT_EQ(&PlatformServices::Review(), recorder) << "a handed-in service doesn't follow the directory";

    // Passing null gives up the handed-in service, and the next access yields a local one again.
    // Its type is checked, not its address, as the old pointer can't be relied on any more.
    PlatformServices::SetReview(nullptr);
    EXPECT_NE(dynamic_cast<LocalReviewService*>(&PlatformServices::Review()), nullptr);
    EXPECT_EQ(dynamic_cast<RecordingReviewService*>(&PlatformServices::Review()), nullptr);

    // told apart by its type: the local one made after the reset may take the freed one's address
    struct HandedInHaptics : LocalHapticsService {};
    PlatformServices::SetHaptics(std::make_unique<HandedInHaptics>());
    ASSERT_NE(dynamic_cast<HandedInHaptics*>(&PlatformServices::Haptics()), nullptr);
    PlatformServices::Reset();
    EXPECT_EQ(dynamic_cast<HandedInHaptics*>(&PlatformServices::Haptics()), nullptr);
}

TEST_F(PlatformServicesTest, WithoutEngineServicesStillAnswerInMemory) {
    ASSERT_FALSE(Engine::Exists());
    PlatformServices::Analytics().GameStarted();
    // Even without a directory to keep it in, the device id must have the proper form; the check
    // after it makes sure that nothing was written on the way.
    EXPECT_TRUE(LocalAppInfo::IsWellFormedDeviceId(PlatformServices::AppInfo().DeviceId()));
    EXPECT_TRUE(FilesBelow(dir.Path()).empty());
}

// Every outside client started the way the game starts them, with keys as the build supplies
// them, plus made-up ones: neither may show up in the log or in any file of the save directory.
TEST_F(PlatformServicesTest, SecretsAppearInNoLogLineAndNoFile) {
    // These have the lengths that count as well formed, 86 and 12, so the clients take the path of
    // a configured service. The build's own values may be empty and would then leave that path
    // untested.
    const std::string fakeKey(86, 'K');
    const std::string fakeToken = "s3cr3tt0k3n9";
    LogCapture log;
    auto engine = StartEngine(dir.Path());

    for (const std::string_view key : {BuildSecrets::AdMediationSdkKey(), std::string_view(fakeKey)}) {
        // Each round needs a fresh client, or the second key would reach one that has already been
        // initialized with the first.
        PlatformServices::Reset();
        auto& ads = PlatformServices::AdMediation();
        ads.SetSdkKey(key);
        ads.SetUserId(PlatformServices::AppInfo().DeviceId());
        ads.SetVerboseLogging(true);
        ads.Initialize();
    }
    for (const std::string_view token : {BuildSecrets::AttributionAppToken(), std::string_view(fakeToken)}) {
        PlatformServices::Reset();
        AttributionConfig config;
        config.appToken = std::string(token);
        config.environment = AttributionEnvironment::Production;
        config.allowSuppressLogLevel = true;
        config.sendInBackground = true;
        PlatformServices::Attribution().Start(config);
        // Holds in both rounds: an empty build token leaves the client unstarted, while the
        // made-up token must start it.
        EXPECT_EQ(PlatformServices::Attribution().IsStarted(), !token.empty());
    }
    PlatformServices::Analytics().Initialize();
    PlatformServices::Analytics().GameStarted();
    engine->RunFrames(3, 1.0f / 60);

    // The made-up key guarantees this line whether or not the build supplies a key. The two checks
    // after it apply only to a build without the credential.
    EXPECT_TRUE(log.Contains("[AdMediation] SDK key set (86 characters)"));
    if (BuildSecrets::AdMediationSdkKey().empty()) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, "[AdMediation] The ad-mediation service is not configured"));
    }
    if (BuildSecrets::AttributionAppToken().empty()) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, "[Attribution] The attribution service is not configured"));
    }

    std::vector<std::string> secrets = {fakeKey, fakeToken};
    // Empty values are left out because find("") returns 0, never npos, so an empty secret would
    // seem to be in every line and file.
    for (auto s : {BuildSecrets::AdMediationSdkKey(), BuildSecrets::AttributionAppToken()})
        if (!s.empty()) secrets.emplace_back(s);
    for (const auto& secret : secrets) {
        // The whole secret is searched for, so a line may give its length but not its text.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        for (const auto& file : FilesBelow(dir.Path()))
            EXPECT_EQ(ReadText(file).find(secret), std::string::npos) << file;
    }
}

}  // namespace
