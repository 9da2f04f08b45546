#include "game/utils/CameraFeedbacks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/presentation/FeedbackPlayer.h"

namespace game {

void CameraFeedbacks::PlayEnemyDeathShake() { Play(m_EnemyDeathShake, "m_EnemyDeathShake", reportedEnemyDeath_); }

void CameraFeedbacks::PlayShieldBreakShake() { Play(m_ShieldBreakShake, "m_ShieldBreakShake", reportedShieldBreak_); }

void CameraFeedbacks::Play(const engine::Ref<engine::FeedbackPlayer>& feedback, const char* field, bool& reported) {
    if (engine::FeedbackPlayer* player = feedback.Get()) {
        player->Play();
        return;
    }
    if (!reported) {
        engine::Log::Error("[CameraFeedbacks] '{}' has no {}", GetGameObject().Name(), field);
        reported = true;
    }
}

}  // namespace game
