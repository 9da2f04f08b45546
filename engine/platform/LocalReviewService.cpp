#include "engine/platform/LocalReviewService.h"


#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Tokens differ between service instances, so information from one can't launch another's flow.
uint64_t NewTokenBlock() {
    static uint64_t next = 0;
    next += uint64_t{1} << 32;
    return next;
}

// The answer runs at the start of the next frame; it captures no service, so a service replaced
// in between leaves nothing dangling.
void Answer(const char* step, std::function<void()> answer) {
    if (!Engine::Exists()) {
        Log::Error("[Review] No engine is running, so the answer to the review {} can't be delivered", step);
        return;
    }
    Engine::Get().Post(std::move(answer));
}

}  // namespace

void LocalReviewService::RequestReviewFlow(RequestCallback onRequested) {
    if (firstToken_ == 0) nextToken_ = firstToken_ = NewTokenBlock();
    ReviewRequestResult result;
    result.error = RequestOutcome();
    if (result.error == ReviewErrorCode::NoError) result.info.token = ++nextToken_;
    Answer("request", [result, onRequested = std::move(onRequested)] {
        if (onRequested) onRequested(result);
    });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onFinished) {
    ReviewErrorCode error = LaunchOutcome();
    if (error == ReviewErrorCode::NoError && (!info.IsValid() || info.token <= firstToken_ || info.token > nextToken_)) {
        Log::Warning("[Review] The review flow was launched with review information this service didn't hand out");
        error = ReviewErrorCode::InvalidReviewInfo;
    }
    if (error == ReviewErrorCode::NoError)
        Log::Info("[Review] The review flow completed (the desktop build has no store to show)");
    Answer("launch", [error, onFinished = std::move(onFinished)] {
        if (onFinished) onFinished(error);
    });
}

}  // namespace engine
