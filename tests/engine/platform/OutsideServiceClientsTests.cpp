/*
 * Drives the local social, ad-mediation and attribution clients directly and checks both their
 * state and what they log. The social client completes its initialization through the frame loop,
 * so its tests call Frame() to let the completion run; the other two settle within the call. A
 * LogCapture made before the calls under test collects their lines, which must tell a missing
 * credential (information) from a malformed key or a repeated start (warning). Keys and tokens may
 * appear there only as a length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalAdMediationClient.h"
#include "engine/platform/LocalAttributionClient.h"
#include "engine/platform/LocalSocialSdkClient.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;

namespace {

// 86 characters long: 8 + 10 + 26 + 26 + 10 + 6. The tests below rely on that length and on
// letters, digits, '-' and '_' passing without a warning.
const std::string c_SdkKey(
    "Ab3_-xYz0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_Qwer");
const std::string c_AppToken = "a1b2c3d4e5f6";

using OutsideServiceTest = enginetest::SceneFixture;

TEST_F(OutsideServiceTest, SocialSdkInitializesInALaterFrameThenAcceptsActivations) {
    LocalSocialSdkClient sdk;
    LogCapture log;
    // This early activation is dropped, not queued: the count after initialization is 1, which
    // comes from the completion alone.
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivationCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the SDK was initialized"));

    int completions = 0;
    sdk.Initialize([&] {
        ++completions;
        EXPECT_TRUE(sdk.IsInitialized()) << "initialized by the time the completion runs";
        // Activating inside the completion must already count, which gives the 1 expected after
        // the frame.
        sdk.ActivateApp();
    });
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sdk.ActivationCount(), 1);

    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivationCount(), 2);
    EXPECT_EQ(sdk.InitializeCount(), 1);
}

TEST_F(OutsideServiceTest, SocialSdkDeletedBeforeItsCompletionIsNotCompleted) {
    auto sdk = std::make_unique<LocalSocialSdkClient>();
    bool completed = false;
    sdk->Initialize([&] { completed = true; });
    // Destroying the client has to cancel the completion still waiting for the next frame, or
    // Frame() would run a callback on behalf of an object that is gone.
    sdk.reset();
    Frame();
    EXPECT_FALSE(completed);
}

TEST_F(OutsideServiceTest, AdMediationWithKeyInitializesAndKeepsOnlyTheKeyLength) {
    LocalAdMediationClient ads;
    LogCapture log;
    ads.SetSdkKey(c_SdkKey);
    ads.SetUserId("0f8fad5b-d9cb-469f-a165-70867728950e");
    ads.SetVerboseLogging(true);
    ads.Initialize();

    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(ads.SdkKeySet());
    EXPECT_EQ(ads.SdkKeyLength(), 86u);
    EXPECT_EQ(ads.UserId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(ads.VerboseLogging());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[AdMediation] SDK key set (86 characters)"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "[AdMediation]")) << "a well-formed key";
}

TEST_F(OutsideServiceTest, AdMediationWithoutKeyIsSkipped) {
    // A key that was never set and a key set to empty must end the same way: skipped with an
    // information line, not treated as a malformed key.
    for (bool setEmpty : {false, true}) {
        LocalAdMediationClient ads;
        LogCapture log;
        if (setEmpty) ads.SetSdkKey("");
        ads.Initialize();
        EXPECT_FALSE(ads.IsInitialized());
        EXPECT_FALSE(ads.SdkKeySet());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "[AdMediation] The ad-mediation service is not configured in this build"));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "not configured is no fault";
    }
}

TEST_F(OutsideServiceTest, AdMediationKeyOfTheWrongFormIsReportedWithoutShowingIt) {
    // The first key has the wrong length (9). The second has the right one, 85 + 1 = 86, but ends
    // in a character outside the accepted set, so a check of the length alone would let it
    // through.
    const std::string wrong[] = {"short-key", c_SdkKey.substr(0, 85) + "!"};
    for (const auto& key : wrong) {
        LocalAdMediationClient ads;
        LogCapture log;
        ads.SetSdkKey(key);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "doesn't have the expected form")) << key.size();
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    }
}

TEST_F(OutsideServiceTest, AttributionStartIsRecordedWithoutTheToken) {
    LocalAttributionClient attribution;
    AttributionConfig config;
    config.appToken = c_AppToken;
    config.environment = AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = AttributionLogLevel::Info;
    config.sendInBackground = true;
    LogCapture log;
    attribution.Start(config);
    // The second start is counted but only warned about, so StartCount() is 2 while the client
    // stays started.
    attribution.Start(config);

    ASSERT_TRUE(attribution.IsStarted());
    const auto& started = *attribution.Started();
    EXPECT_EQ(started.appTokenLength, 12u);
    EXPECT_EQ(started.environment, AttributionEnvironment::Production);
    EXPECT_TRUE(started.allowSuppressLogLevel);
    EXPECT_EQ(started.logLevel, AttributionLogLevel::Info);
    EXPECT_TRUE(started.sendInBackground);
    EXPECT_EQ(attribution.StartCount(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "started already"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "app token set (12 characters), production environment, log level info"));
}

TEST_F(OutsideServiceTest, AttributionWithoutTokenIsSkipped) {
    LocalAttributionClient attribution;
    LogCapture log;
    attribution.Start(AttributionConfig{});
    EXPECT_FALSE(attribution.IsStarted());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Attribution] The attribution service is not configured in this build"));
}

// Each refused token breaks one rule: upper case, 11 characters, 13 characters, and a '-' within
// the right length of 12.
TEST(LocalAttributionClient, TokenFormIsTwelveLowercaseLettersAndDigits) {
    EXPECT_TRUE(LocalAttributionClient::IsWellFormedAppToken("a1b2c3d4e5f6"));
    EXPECT_FALSE(LocalAttributionClient::IsWellFormedAppToken("A1B2C3D4E5F6"));
    EXPECT_FALSE(LocalAttributionClient::IsWellFormedAppToken("a1b2c3d4e5f"));
    EXPECT_FALSE(LocalAttributionClient::IsWellFormedAppToken("a1b2c3d4e5f6g"));
    EXPECT_FALSE(LocalAttributionClient::IsWellFormedAppToken("a1b2c3-4e5f6"));
}

}  // namespace
