/*
 * Plays camera shakes through one shared helper, which takes the field's name as text so that an
 * unset feedback is reported under that name instead of being played.
 */
#include "game/utils/CameraFeedbacks.h"

#include "engine/core/MissingReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/presentation/FeedbackPlayer.h"

namespace game {

void CameraFeedbacks::PlayEnemyDeathShake() { Play(m_EnemyDeathShake, "m_EnemyDeathShake"); }

void CameraFeedbacks::PlayShieldBreakShake() { Play(m_ShieldBreakShake, "m_ShieldBreakShake"); }

void CameraFeedbacks::Play(const engine::Ref<engine::FeedbackPlayer>& feedback, const char* field) {
    if (engine::MissingReference::Check(*this, feedback, "CameraFeedbacks", field, "no shake")) feedback->Play();
}

}  // namespace game
