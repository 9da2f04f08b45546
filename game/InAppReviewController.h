#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Container;
}

namespace game {

class GameController;
class IntSaveVariable;

// Decides when the game asks for a review: at the end of the run whose start brought the saved
// total of runs to m_AttemptsToShow, whatever its outcome. Once the total has passed that count it
// never asks again, so a refused request is not repeated and a player who updates with more runs
// saved is never asked.
class InAppReviewController : public engine::Behaviour {
public:
    int m_AttemptsToShow = 2;
    IntSaveVariable* m_TotalAttempts = nullptr;
    engine::Ref<GameController> m_GameController;  // from the scene bindings when left empty

    void Inject(engine::Container& container) override;

    // This run's end will ask.
    bool WillAsk() const { return m_EndSubscription.Active(); }

protected:
    void Start() override;

private:
    void CheckAttempt();
    void TryShowReview(bool success);

    engine::Subscription m_AttemptSubscription;
    engine::Subscription m_EndSubscription;
};

}  // namespace game
