/*
 * Runs the store's review flow in two steps, request and launch, and stores the completion. The
 * single instance lives in Held, which Create fills and a process-state reset empties. Its shared
 * flag blocks a second Show from the request until a refusal or the launch's answer clears it.
 */
#include "game/InAppReviewer.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"

namespace game {

namespace {

std::unique_ptr<InAppReviewer>& Held() {
    static std::unique_ptr<InAppReviewer> reviewer;
    return reviewer;
}

const bool c_ResetRegistered = (engine::ProcessState::Register([] { Held().reset(); }), true);

}  // namespace

InAppReviewer* InAppReviewer::Instance() { return Held().get(); }

InAppReviewer& InAppReviewer::Create() {
    (void)c_ResetRegistered;
    // A plain new is needed because the constructor is private and std::make_unique could not
    // reach it.
    Held().reset(new InAppReviewer());
    return *Held();
}

bool InAppReviewer::HasUserReviewed() { return engine::Settings::Current().GetInt(HAS_REVIEWED_KEY, 0) == 1; }

void InAppReviewer::SetHasUserReviewed(bool reviewed) {
    engine::Settings& settings = engine::Settings::Current();
    settings.SetInt(HAS_REVIEWED_KEY, reviewed ? 1 : 0);
    settings.Save();
}

void InAppReviewer::Show() {
    if (HasUserReviewed() || *m_Asking) return;
    *m_Asking = true;
    engine::Log::Info("[InAppReviewer] Requesting a review flow");
    // The callbacks hold the flag weakly, so an answer for a replaced reviewer finds nothing to
    // clear and leaves the new one's flag alone.
    std::weak_ptr<bool> asking = m_Asking;
    engine::PlatformServices::Review().RequestReviewFlow([asking](engine::ReviewRequestResult requested) {
        if (requested.error != engine::ReviewErrorCode::NoError) {
            engine::Log::Info("[InAppReviewer] The review flow was refused: {}", engine::ToString(requested.error));
            if (auto flag = asking.lock()) *flag = false;
            return;
        }
        engine::PlatformServices::Review().LaunchReviewFlow(requested.info, [asking](engine::ReviewErrorCode launched) {
            if (auto flag = asking.lock()) *flag = false;
            if (launched != engine::ReviewErrorCode::NoError) {
                engine::Log::Info("[InAppReviewer] The review flow failed: {}", engine::ToString(launched));
                return;
            }
            engine::Log::Info("[InAppReviewer] The review flow completed");
            // This call is static, so the completion is stored even when the reviewer that asked
            // is gone.
            SetHasUserReviewed(true);
        });
    });
}

}  // namespace game
