#pragma once

#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"
#include "game/collectable/CollectableBase.h"

namespace engine {
class Collider;
}

namespace game {

class ParticlePoolObject;

// A coin on the floor. It spins where it lies; when the player touches it, it flies into the
// player over 1 s along m_Curve, spinning ever faster, and its amount goes into the wallet.
class CollectableCoin : public CollectableBase {
public:
    static constexpr float c_CollectDuration = 1.0f;
    // The spin speeds up by this many degrees per second, every second of the flight.
    static constexpr float c_SpinAcceleration = 720.0f;

    // Editor-set.
    engine::Collider* m_Collider = nullptr;
    // 0: where the coin lay; 1: at the player.
    engine::AnimationCurve m_Curve;
    float m_RotationSpeed = 0.0f;  // degrees per second
    ParticlePoolObject* m_CoinCollectParticle = nullptr;  // may be absent

    float Amount() const { return m_Amount; }
    void SetAmount(float amount) { m_Amount = amount; }

    void Collect() override;
    bool IsCollecting() const { return m_Collecting; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Task AnimateCollection();
    void RestoreAfterFlight();

    float m_Amount = 0.0f;
    bool m_Collecting = false;
    float m_RotationSpeedBeforeFlight = 0.0f;
    engine::TaskHandle m_CollectTask;
};

}  // namespace game
