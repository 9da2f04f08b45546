/*
 * Drives a fire's material: a random flame offset at Start, and a shake value that each survived
 * hit raises to 1 and StopShake holds, then fades to 0.
 */
#include "game/enemies/EnemyFire.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"

namespace game {

void EnemyFire::Start() {
    EnemyFlameBase::Start();
    if (EnemyMaterial()) EnemyMaterial()->SetFloat(c_FireOffsetY, engine::Random::Global().Range(0.0f, 1.0f));
}

void EnemyFire::SetHitShake(float value) {
    if (EnemyMaterial()) EnemyMaterial()->SetFloat(c_HitShake, value);
}

void EnemyFire::TakeDamage(float damage) {
    if (IsDead()) return;
    EnemyFlameBase::TakeDamage(damage);
    if (Life() <= 0.0f) return;
    SetHitShake(1.0f);
    // The running fade is dropped first, so a new hit gets the full hold again and two fades never
    // write the value at once.
    StopTask(StopShakeTask);
    StopShakeTask = StartTask(StopShake());
}

engine::Task EnemyFire::StopShake() {
    co_await StopShakeInterval;
    float counter = 0.0f;
    while (counter < c_ShakeFadeDuration) {
        counter += engine::Time::FrameDuration();
        // 0.15 s into the 0.6 s fade gives 0.75; the clamp keeps a long last frame from taking the
        // value below 0.
        SetHitShake(1.0f - std::clamp(counter / c_ShakeFadeDuration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    SetHitShake(0.0f);
    StopShakeTask = engine::TaskHandle{};
}

void EnemyFire::Dispose() {
    EnemyFlameBase::Dispose();
    SetHitShake(0.0f);
    if (engine::SphereCollider* collider = GetCollider()) collider->SetRadius(OriginalColliderRadius());
}

}  // namespace game
