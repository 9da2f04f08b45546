#pragma once

#include <vector>

#include "engine/platform/LocalReviewService.h"

namespace engine {

// The local review flow with the outcomes a test chooses, and a record of the calls.
class RecordingReviewService : public LocalReviewService {
public:
    void RequestReviewFlow(RequestCallback onRequested) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onFinished) override;

    // NoError (the default) lets the step succeed.
    void SetRequestError(ReviewErrorCode code) { requestError_ = code; }
    void SetLaunchError(ReviewErrorCode code) { launchError_ = code; }

    int RequestCount() const { return requests_; }
    int LaunchCount() const { return static_cast<int>(launched_.size()); }
    const std::vector<ReviewInfo>& LaunchedWith() const { return launched_; }

protected:
    ReviewErrorCode RequestOutcome() override { return requestError_; }
    ReviewErrorCode LaunchOutcome() override { return launchError_; }

private:
    ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
    int requests_ = 0;
    std::vector<ReviewInfo> launched_;
};

}  // namespace engine
