#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/MathUtils.h"

namespace engine {
class FeedbackPlayer;
class Transform;
}  // namespace engine

namespace game {

class CameraFeedbacks;
class EnemyBase;
class PoolableComponent;

// Hit and death feedback of an enemy: a feedback sequence on each hit, a camera shake and a death
// particle on death, and the body's scale restored on every spawn. It listens to the EnemyBase on
// its own object for the life of the instance, across pool cycles.
class EnemyFeedbacks : public engine::Behaviour {
public:
    // Injected.
    engine::Ref<CameraFeedbacks> m_CameraFeedbacks;

    // Editor-set.
    engine::FeedbackPlayer* m_DamageFeedback = nullptr;
    bool m_ShakeCameraOnDeath = false;
    PoolableComponent* m_DeathParticle = nullptr;
    engine::Transform* m_BodyToResetScale = nullptr;

    engine::vec3 m_BodyOriginalScale{1.0f};

    void Inject(engine::Container& container) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void HandleDamage(EnemyBase* enemy);
    void HandleDeath(EnemyBase* enemy);

    engine::Subscription m_DamageSubscription;
    engine::Subscription m_DeathSubscription;
};

}  // namespace game
