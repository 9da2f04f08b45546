#pragma once

#include <cstdint>
#include <functional>

namespace engine {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, InvalidReviewInfo };

const char* ToString(ReviewErrorCode code);

// What a granted request hands back, to launch the flow with.
struct ReviewInfo {
    uint64_t token = 0;
    bool IsValid() const { return token != 0; }
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;  // valid when error is NoError
};

// The store's in-app review. Both steps are asynchronous: the answer comes on the main thread in
// a later frame, never inside the call. Launching gives no result but an error code; the game
// can't tell whether the player wrote a review.
class ReviewService {
public:
    using RequestCallback = std::function<void(ReviewRequestResult)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    virtual ~ReviewService() = default;

    virtual void RequestReviewFlow(RequestCallback onRequested) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onFinished) = 0;
};

}  // namespace engine
