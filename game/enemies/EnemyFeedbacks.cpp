/*
 * Turns an enemy's damage and death events into feedback. Awake records the body's scale and each
 * OnEnable puts it back, so a scale changed during one life doesn't carry over into the next
 * spawn. The event handlers are connected once, in Start, and an effect left unset is skipped.
 */
#include "game/enemies/EnemyFeedbacks.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "game/enemies/EnemyBase.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/PoolableComponent.h"

namespace game {

void EnemyFeedbacks::Inject(engine::Container& container) {
    m_CameraFeedbacks = container.TryResolve<CameraFeedbacks>();
}

void EnemyFeedbacks::Awake() {
    if (m_BodyToResetScale) m_BodyOriginalScale = m_BodyToResetScale->LocalScale();
}

void EnemyFeedbacks::OnEnable() {
    if (m_BodyToResetScale) m_BodyToResetScale->SetLocalScale(m_BodyOriginalScale);
}

void EnemyFeedbacks::Start() {
    EnemyBase* enemy = GetComponent<EnemyBase>();
    // Without an enemy nothing is connected, but the scale reset still works.
    if (!engine::MissingReference::Check(*this, enemy, "EnemyFeedbacks", "EnemyBase to listen to")) return;
    // the enemy may go before this component, or after: the subscriptions handle both
    m_DamageSubscription = enemy->OnTakeDamage.Connect(this, &EnemyFeedbacks::HandleDamage);
    m_DeathSubscription = enemy->OnDead.Connect(this, &EnemyFeedbacks::HandleDeath);
}

void EnemyFeedbacks::HandleDamage(EnemyBase*) {
    // A hit that lands while the sequence still plays is dropped, so rapid hits don't restart it.
    if (m_DamageFeedback && !m_DamageFeedback->IsPlaying()) m_DamageFeedback->Play();
}

void EnemyFeedbacks::HandleDeath(EnemyBase*) {
    if (m_ShakeCameraOnDeath) {
        if (CameraFeedbacks* camera = m_CameraFeedbacks.Get())
            camera->PlayEnemyDeathShake();
        else
            engine::MissingReference::Report(*this, "EnemyFeedbacks", "CameraFeedbacks to shake");
    }
    if (m_DeathParticle) {
        // returns to the pool by itself when its particles are done
        if (engine::GameObject* particle = m_DeathParticle->GetFromPool())
            particle->GetTransform().SetPosition(GetTransform().Position());
    }
}

}  // namespace game
