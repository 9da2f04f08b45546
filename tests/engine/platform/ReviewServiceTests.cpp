/*
 * Checks the two-step review flow: a request yields a ReviewInfo, which is then passed to a
 * launch. Both steps answer through a callback run in a later frame, never inside the call, so
 * each test runs Frame() before it looks at an answer. The local service succeeds at both steps,
 * while the recording one returns chosen error codes and counts its calls. A waiting answer
 * depends on the engine and not on the service that posted it: it survives the service, but
 * without an engine it is only reported as an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/LocalReviewService.h"
#include "engine/platform/RecordingReviewService.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;

namespace {

using ReviewServiceTest = enginetest::SceneFixture;

TEST_F(ReviewServiceTest, LocalFlowSucceedsOneFrameAfterEachStep) {
    LocalReviewService review;
    std::optional<ReviewRequestResult> requested;
    review.RequestReviewFlow([&](ReviewRequestResult r) { requested = r; });
    EXPECT_FALSE(requested) << "never inside the call";
    Frame();
    ASSERT_TRUE(requested);
    EXPECT_EQ(requested->error, ReviewErrorCode::NoError);
    EXPECT_TRUE(requested->info.IsValid());

    std::optional<ReviewErrorCode> launched;
    // The launch needs the info from this service's own answer; any other is refused, as a later
    // test shows.
    review.LaunchReviewFlow(requested->info, [&](ReviewErrorCode e) { launched = e; });
    EXPECT_FALSE(launched);
    Frame();
    ASSERT_TRUE(launched);
    EXPECT_EQ(*launched, ReviewErrorCode::NoError);
}

TEST_F(ReviewServiceTest, LaunchFromTheRequestAnswerArrivesInTheFrameAfter) {
    LocalReviewService review;
    std::optional<ReviewErrorCode> launched;
    review.RequestReviewFlow([&](ReviewRequestResult r) {
        // The launch is posted while the first frame is handing out answers. If it ran in that
        // same pass, a callback that keeps posting could hold up the frame for ever.
        review.LaunchReviewFlow(r.info, [&](ReviewErrorCode e) { launched = e; });
    });
    Frame();
    EXPECT_FALSE(launched) << "an answer posted while answers run waits for the next frame";
    Frame();
    EXPECT_EQ(launched, ReviewErrorCode::NoError);
}

TEST_F(ReviewServiceTest, ChosenErrorCodesPassThroughEitherStep) {
    const ReviewErrorCode codes[] = {ReviewErrorCode::NoError, ReviewErrorCode::PlayStoreNotFound,
                                     ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::ErrorLaunchingFlow};
    // 4 x 4 = 16 pairs of codes. A failed request gives no valid info to launch with, so 12 pairs
    // stop after the request and only the 4 with NoError go on to the launch.
    for (auto requestCode : codes) {
        for (auto launchCode : codes) {
            // A new service for each pair keeps the counts below at 1.
            RecordingReviewService review;
            review.SetRequestError(requestCode);
            review.SetLaunchError(launchCode);
            std::optional<ReviewRequestResult> requested;
            review.RequestReviewFlow([&](ReviewRequestResult r) { requested = r; });
            Frame();
            ASSERT_TRUE(requested);
            EXPECT_EQ(requested->error, requestCode) << ToString(requestCode);
            EXPECT_EQ(requested->info.IsValid(), requestCode == ReviewErrorCode::NoError) << ToString(requestCode);
            if (requestCode != ReviewErrorCode::NoError) continue;

            std::optional<ReviewErrorCode> launched;
            review.LaunchReviewFlow(requested->info, [&](ReviewErrorCode e) { launched = e; });
            Frame();
            // An optional that is still empty compares unequal to every code, so this also proves
            // that the answer arrived.
            EXPECT_EQ(launched, launchCode) << ToString(launchCode);
            EXPECT_EQ(review.RequestCount(), 1);
            EXPECT_EQ(review.LaunchCount(), 1);
        }
    }
}

TEST_F(ReviewServiceTest, LaunchWithInformationNotHandedOutFails) {
    // The info from the other service is valid in itself, so checking IsValid() alone would accept
    // it. A launch has to recognize the info it handed out itself.
    LocalReviewService review, other;
    std::optional<ReviewRequestResult> fromOther;
    other.RequestReviewFlow([&](ReviewRequestResult r) { fromOther = r; });
    Frame();
    ASSERT_TRUE(fromOther && fromOther->info.IsValid());

    LogCapture log;
    std::optional<ReviewErrorCode> forged, borrowed;
    review.LaunchReviewFlow(ReviewInfo{}, [&](ReviewErrorCode e) { forged = e; });
    review.LaunchReviewFlow(fromOther->info, [&](ReviewErrorCode e) { borrowed = e; });
    Frame();
    EXPECT_EQ(forged, ReviewErrorCode::InvalidReviewInfo);
    EXPECT_EQ(borrowed, ReviewErrorCode::InvalidReviewInfo);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Review]"));
}

TEST_F(ReviewServiceTest, AnswerStillArrivesAfterTheServiceIsGone) {
    auto review = std::make_unique<RecordingReviewService>();
    review->SetRequestError(ReviewErrorCode::PlayStoreNotFound);
    std::optional<ReviewRequestResult> requested;
    review->RequestReviewFlow([&](ReviewRequestResult r) { requested = r; });
    // The callback must not need the service any more: the error code chosen beforehand travels
    // with the waiting answer.
    review.reset();
    Frame();
    ASSERT_TRUE(requested);
    EXPECT_EQ(requested->error, ReviewErrorCode::PlayStoreNotFound);
}

TEST_F(ReviewServiceTest, EmptyCallbackIsAllowed) {
    LocalReviewService review;
    review.RequestReviewFlow(nullptr);
    // This launch is also given invalid info, so the failing path has to cope with an empty
    // callback too. Calling an empty std::function would throw std::bad_function_call.
    review.LaunchReviewFlow(ReviewInfo{}, nullptr);
    Frame();
    SUCCEED() << "nothing was called and nothing threw";
}

// A plain TEST, since the fixture would bring an engine with it. With no frame to answer in, the
// request logs an error and drops the callback instead of calling it at once.
TEST(ReviewServiceWithoutEngine, RequestIsReportedNotAnswered) {
    ASSERT_FALSE(Engine::Exists());
    LogCapture log;
    LocalReviewService review;
    bool answered = false;
    review.RequestReviewFlow([&](ReviewRequestResult) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No engine is running"));
}

}  // namespace
