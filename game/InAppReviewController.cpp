/*
 * Leads to the review request through two subscriptions, one after the other. Start listens to the
 * run total; its first change either drops the matter for this scene or arms the second
 * subscription, which asks when the run has ended.
 */
#include "game/InAppReviewController.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/InAppReviewer.h"
#include "game/core/GameController.h"
#include "game/data/IntSaveVariable.h"

namespace game {

void InAppReviewController::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

void InAppReviewController::Start() {
    if (!m_TotalAttempts) {
        engine::Log::Error("[InAppReviewController] {}: m_TotalAttempts is not set; no review is asked", GetGameObject().Name());
        return;
    }
    // At the default count of 2, a saved total of 1 subscribes, while 2 or more leaves both
    // subscriptions empty.
    if (m_TotalAttempts->Value() < m_AttemptsToShow)
        m_AttemptSubscription = m_TotalAttempts->OnValueChanged.Connect([this] { CheckAttempt(); });
}

void InAppReviewController::CheckAttempt() {
    // the first change in this scene: the run controller counting the run that starts
    m_AttemptSubscription.Reset();
    // A total going from 1 to 2 matches; 0 to 1 does not.
    if (m_TotalAttempts->Value() != m_AttemptsToShow) return;
    if (GameController* controller = m_GameController.Get())
        m_EndSubscription = controller->OnGamedEndedDelayed.Connect([this](bool success) { TryShowReview(success); });
}

void InAppReviewController::TryShowReview(bool /*success*/) {
    if (InAppReviewer* reviewer = InAppReviewer::Instance())
        reviewer->Show();
    else
        engine::Log::Warning("[InAppReviewController] There is no reviewer; the review is not asked");
}

}  // namespace game
