#include "game/enemies/EnemyFeedbacks.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    m_Enemy = enemy;
    if (!enemy) {
        engine::Log::Error("[EnemyFeedbacks] {} has no EnemyBase to listen to", GetGameObject().Name());
        return;
    }
    enemy->OnTakeDamage.Subscribe(this, &EnemyFeedbacks::HandleDamage);
    enemy->OnDead.Subscribe(this, &EnemyFeedbacks::HandleDeath);
}

void EnemyFeedbacks::OnDestroy() {
    EnemyBase* enemy = m_Enemy.GetEvenIfDestroying();
    m_Enemy = engine::Ref<EnemyBase>();
    if (!enemy) return;
    enemy->OnTakeDamage.Unsubscribe(this, &EnemyFeedbacks::HandleDamage);
    enemy->OnDead.Unsubscribe(this, &EnemyFeedbacks::HandleDeath);
}

void EnemyFeedbacks::HandleDamage(EnemyBase*) {
    if (m_DamageFeedback && !m_DamageFeedback->IsPlaying()) m_DamageFeedback->Play();
}

void EnemyFeedbacks::HandleDeath(EnemyBase*) {
    if (m_ShakeCameraOnDeath) {
        if (CameraFeedbacks* camera = m_CameraFeedbacks.Get())
            camera->PlayEnemyDeathShake();
        else if (!m_ReportedCamera) {
            m_ReportedCamera = true;
            engine::Log::Error("[EnemyFeedbacks] {} has no CameraFeedbacks to shake", GetGameObject().Name());
        }
    }
    if (m_DeathParticle) {
        // returns to the pool by itself when its particles are done
        if (engine::GameObject* particle = m_DeathParticle->GetFromPool())
            particle->GetTransform().SetPosition(GetTransform().Position());
    }
}

}  // namespace game
