#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/utils/Disposable.h"

namespace engine {
class TextLabel3D;
}

namespace game {

class BoolVariable;
class EnemyProjectile;
class ParticlePoolObject;

// The bomb a carrier holds. Lit, it counts down with a whole number over it (3, 2, 1, and 0 in
// the frame it goes off) while the game is not paused, then explodes: a damaging explosion and its
// effect are taken from the pool where the bomb is, and OnExplode is raised. Put back into the
// pool, it is unlit and its number hidden.
class EnemyBomb : public engine::Behaviour, public Disposable {
public:
    engine::Event<> OnExplode;

    // Editor-set.
    float m_Countdown = 3.0f;
    EnemyProjectile* m_ExplosionToSpawn = nullptr;
    ParticlePoolObject* m_ExplosionParticle = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    engine::TextLabel3D* m_CountdownText = nullptr;

    void IgniteBomb();
    bool IsCountingDown() const { return m_CountdownTimer > 0.0f && m_AllowCountdown; }
    float CountdownTimer() const { return m_CountdownTimer; }
    // The number on the label now (-1 while it is hidden).
    int ShownNumber() const { return m_ShownNumber; }

    void Dispose() override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowNumber();
    void HideLabel();
    void Explode();

    float m_CountdownTimer = 0.0f;
    bool m_AllowCountdown = false;
    int m_ShownNumber = -1;
};

}  // namespace game
