/*
 * Runs a fuse: IgniteBomb fills the timer, Update drains it by frame time, and the step that
 * reaches zero calls Explode. The count runs only while the timer is above zero and
 * m_AllowCountdown is set, so clearing the flag is enough to stop it. ShowNumber and HideLabel
 * share m_ShownNumber, which spares the label a new text in frames where the number stays the
 * same.
 */
#include "game/enemies/EnemyBomb.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/utils/ParticlePoolObject.h"

namespace game {

void EnemyBomb::Start() {
    if (!m_CountdownText)
        engine::Log::Error("[EnemyBomb] {} has no countdown label; its countdown shows nothing", GetGameObject().Name());
    if (!m_GamePaused) engine::Log::Warning("[EnemyBomb] {}: m_GamePaused is not set; its countdown never waits", GetGameObject().Name());
    // hidden before anything else, so a bomb never shows a number before it is lit
    if (!m_AllowCountdown) HideLabel();
}

void EnemyBomb::IgniteBomb() {
    if (m_CountdownText) m_CountdownText->GetGameObject().SetActive(true);
    m_AllowCountdown = true;
    m_CountdownTimer = m_Countdown;
    ShowNumber();
    // a bomb with no countdown goes off at once
    if (m_CountdownTimer <= 0.0f) Explode();
}

void EnemyBomb::Update() {
    if (!(m_CountdownTimer > 0.0f) || !m_AllowCountdown) return;
    if (m_GamePaused && m_GamePaused->Value()) return;
    m_CountdownTimer -= engine::Time::FrameDuration();
    ShowNumber();
    if (m_CountdownTimer <= 0.0f) Explode();
}

void EnemyBomb::ShowNumber() {
    // Rounded up, so 2.1 s left reads 3 and 0 appears only once the time has run out; max keeps an
    // overshoot such as -1.5, which rounds to -1, at 0.
    const int number = std::max(0, static_cast<int>(std::ceil(m_CountdownTimer)));
    if (number == m_ShownNumber) return;
    m_ShownNumber = number;
    if (m_CountdownText) m_CountdownText->SetText(std::to_string(number));
}

void EnemyBomb::HideLabel() {
    // ShowNumber never yields -1, so the next lighting writes its text even if it starts on the
    // number shown last.
    m_ShownNumber = -1;
    if (m_CountdownText) m_CountdownText->GetGameObject().SetActive(false);
}

void EnemyBomb::Explode() {
    m_AllowCountdown = false;
    engine::Log::Info("[EnemyBomb] {} exploded", GetGameObject().Name());
    const engine::vec3 position = GetTransform().Position();
    if (m_ExplosionToSpawn) {
        if (engine::GameObject* blast = m_ExplosionToSpawn->GetFromPool()) blast->GetTransform().SetPosition(position);
    } else {
        engine::Log::Error("[EnemyBomb] {} has no explosion to spawn; it goes off harmlessly", GetGameObject().Name());
    }
    if (m_ExplosionParticle)
        if (engine::GameObject* effect = m_ExplosionParticle->GetFromPool()) effect->GetTransform().SetPosition(position);
    // Raised last, since a listener may send the carrier back to the pool, as EnemyBombElemental
    // does; the blast is already placed by then.
    OnExplode.Raise();
}

void EnemyBomb::Dispose() {
    m_AllowCountdown = false;
    m_CountdownTimer = 0.0f;
    HideLabel();
}

}  // namespace game
