/*
 * Runs a coin's pick-up as one task that starts in Collect and ends with the coin back in the
 * pool. m_Collecting marks the flight: it blocks a second Collect and tells OnDisable whether
 * there is anything to undo. Update keeps turning the coin meanwhile, so the task just raises
 * m_RotationSpeed.
 */
#include "game/collectable/CollectableCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/utils/Player.h"

namespace game {

void CollectableCoin::Update() {
    GetTransform().Rotate(engine::vec3(0.0f, m_RotationSpeed * engine::Time::DeltaTime(), 0.0f));
}

void CollectableCoin::Collect() {
    // two touches in one frame must not bank the coin twice
    if (m_Collecting) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    m_Collecting = true;
    // Saved here as well as in the task, which may still be in its first wait when OnDisable needs
    // the value.
    m_RotationSpeedBeforeFlight = m_RotationSpeed;
    m_CollectTask = StartTask(AnimateCollection());
}

engine::Task CollectableCoin::AnimateCollection() {
    co_await engine::NextFrame{};
    m_RotationSpeedBeforeFlight = m_RotationSpeed;
    if (m_Collider) m_Collider->SetEnabled(false);
    float counter = 0.0f;
    const engine::vec3 from = GetTransform().Position();
    engine::Ref<Player> target = m_Player;
    while (counter < c_CollectDuration) {
        const float dt = engine::Time::FrameDuration();
        counter += dt;
        m_RotationSpeed += dt * c_SpinAcceleration;
        // the player is followed while it moves; without one the coin stays where it lay
        const engine::vec3 to = target ? target->GetTransform().Position() : from;
        // Measured from the fixed starting point, not from the last position: a curve value of 0.5
        // puts the coin halfway to where the player is now.
        GetTransform().SetPosition(from + (to - from) * m_Curve.Evaluate(counter / c_CollectDuration));
        co_await engine::NextFrame{};
    }
    m_RotationSpeed = m_RotationSpeedBeforeFlight;
    Wallet<Currency>::AddCurrency(Currency::COIN, m_Amount);
    Player* player = target.Get();
    if (m_CoinCollectParticle && player) {
        if (engine::GameObject* particle = m_CoinCollectParticle->GetFromPool()) {
            particle->GetTransform().SetPosition(player->GetTransform().Position());
            particle->GetTransform().SetParent(&player->GetTransform(), true);
        }
    }
    // Cleared before ReturnToPool, so an OnDisable raised by that call finds no flight to undo and
    // doesn't stop this task.
    m_Collecting = false;
    ReturnToPool();
    if (m_Collider) m_Collider->SetEnabled(true);
}

void CollectableCoin::OnDisable() {
    // a flight cut short by a deactivation still leaves the coin ready for its next drop
    if (m_Collecting) RestoreAfterFlight();
}

void CollectableCoin::RestoreAfterFlight() {
    m_Collecting = false;
    StopTask(m_CollectTask);
    m_RotationSpeed = m_RotationSpeedBeforeFlight;
    if (m_Collider) m_Collider->SetEnabled(true);
}

}  // namespace game
