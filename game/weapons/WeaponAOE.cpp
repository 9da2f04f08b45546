#include "game/weapons/WeaponAOE.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "game/core/GamePause.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponDamageTally.h"
#include "game/weapons/WeaponTarget.h"

namespace game {

void WeaponAOE::Inject(engine::Container& container) { m_Tally = container.TryResolve<WeaponDamageTally>(); }

void WeaponAOE::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, "WeaponAOE");
    m_WeaponTarget = GetComponent<WeaponTarget>();
    if (engine::MissingReference::Check(*this, m_WeaponTarget, "WeaponAOE", "WeaponTarget", "it hurts nothing"))
        m_EnemyAdded = m_WeaponTarget->OnAddEnemy.Connect(this, &WeaponAOE::EnemyEntered);
}

void WeaponAOE::OnEnable() {
    StopTask(EffectTask);  // a component switched off and on again runs one schedule, not two
    EffectTask = StartTask(Effect());
}

void WeaponAOE::ApplyEffect(EnemyBase* enemy) {
    WeaponDamageTally::Hit(m_Tally.Get(), m_Source, enemy, Damage());
}

void WeaponAOE::EndEffect() { ReturnToPool(); }

engine::Task WeaponAOE::Effect() {
    co_await engine::EndOfFrame{};
    float counter = 0.0f;
    const float duration = EffectDuration();
    float next = EffectRate();
    while (true) {
        if (duration != 0.0f && counter >= duration) {
            EndEffect();
            co_return;
        }
        counter += engine::Time::GameFrameDuration();
        if (counter >= next && m_WeaponTarget) {
            // from the last down: an enemy the effect kills leaves the list at once, and the
            // lower places stay where they were; the list is read anew at every step, and a
            // place beyond its end (one hit took several enemies away) is passed over
            const size_t count = m_WeaponTarget->EnemiesInRange().size();
            for (size_t i = count; i-- > 0;) {
                const auto& enemies = m_WeaponTarget->EnemiesInRange();
                if (i < enemies.size()) ApplyEffect(enemies[i]);
            }
            if (count > 0) OnEffectApplied.Raise();
            next += EffectRate();
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
