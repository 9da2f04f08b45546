#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FeedbackPlayer;
}

namespace game {

// The camera shakes the game plays on demand.
class CameraFeedbacks : public engine::Component {
public:
    engine::Ref<engine::FeedbackPlayer> m_EnemyDeathShake;
    engine::Ref<engine::FeedbackPlayer> m_ShieldBreakShake;

    void PlayEnemyDeathShake();
    void PlayShieldBreakShake();

private:
    void Play(const engine::Ref<engine::FeedbackPlayer>& feedback, const char* field);

};

}  // namespace game
