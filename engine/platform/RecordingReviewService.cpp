/*
 * Counts review requests and stores the info of each launch before passing the call to
 * LocalReviewService, so a call is recorded whatever its outcome.
 */
#include "engine/platform/RecordingReviewService.h"

namespace engine {

void RecordingReviewService::RequestReviewFlow(RequestCallback onRequested) {
    ++requests_;
    LocalReviewService::RequestReviewFlow(std::move(onRequested));
}

void RecordingReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onFinished) {
    launched_.push_back(info);
    LocalReviewService::LaunchReviewFlow(info, std::move(onFinished));
}

}  // namespace engine
