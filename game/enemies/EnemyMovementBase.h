#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "game/utils/Disposable.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BoolVariable;
class FloatVariable;

// The speed of an enemy: its base speed, the wave bonus applied at spawn, and timed changes that
// weapons apply (slows). The kinds set the rigid body's velocity each physics step.
class EnemyMovementBase : public engine::Behaviour, public Disposable {
public:
    // Editor-set.
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_MovementSpawnBonus = nullptr;
    float m_BaseMovementSpeed = 0.0f;

    float CurrentMovementSpeed() const { return m_CurrentMovementSpeed; }
    bool IsSlowed() const { return m_IsSlowed; }
    engine::Rigidbody* GetRigidbody() const { return m_Rigidbody; }

    // baseMultiplier x the base speed (without the spawn bonus) for `duration` seconds of engine
    // time, then the base speed and endCallback. A new call replaces a running change, whose
    // callback is then never called. Ignored on an inactive enemy.
    void ApplySpeedMultiplier(float baseMultiplier, float duration, std::function<void()> endCallback);

    void Dispose() override;

protected:
    EnemyMovementBase() = default;

    // Hands the pause flag to the game clock and reports the references left unset.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override = 0;

    float SpawnSpeed() const;
    void ReportMissing(std::string_view field, std::string_view consequence) const;
    // Sets the velocity and turns a tenth of the way toward facing (a zero facing: no turn).
    void MoveAlong(engine::vec3 velocity, engine::vec3 facing);
    void StandStill();

    engine::TaskHandle m_SpeedChangeRoutine;

private:
    engine::Task SpeedChangeRoutine(float newSpeed, float duration, std::function<void()> endCallback);

    float m_CurrentMovementSpeed = 0.0f;
    bool m_IsSlowed = false;
    engine::Rigidbody* m_Rigidbody = nullptr;
};

}  // namespace game
