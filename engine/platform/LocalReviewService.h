#pragma once

#include <cstdint>

#include "engine/platform/ReviewService.h"

namespace engine {

// The review flow of the desktop build: there is no store, so every request is granted and every
// launch completes, one frame after the call. A launch with review information that no request
// of this service handed out fails with InvalidReviewInfo.
class LocalReviewService : public ReviewService {
public:
    void RequestReviewFlow(RequestCallback onRequested) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onFinished) override;

protected:
    // The outcome of each step; the desktop build has no reason to refuse.
    virtual ReviewErrorCode RequestOutcome() { return ReviewErrorCode::NoError; }
    virtual ReviewErrorCode LaunchOutcome() { return ReviewErrorCode::NoError; }

private:
    uint64_t nextToken_ = 0;
    uint64_t firstToken_ = 0;
};

}  // namespace engine
