/*
 * Drives a puddle that damages enemies and slows them under a frost effect, then sinks and returns
 * to the object pool. The base class calls ApplyEffect when an enemy enters and again at each
 * interval; a hit on an enemy not yet slowed starts a slow and, if an effect is at hand, records a
 * frost in m_Frosts. EndFrost clears that record when the slow's callback or the enemy's
 * OnDisabled fires, whichever comes first. Once the duration is over, the base calls EndEffect,
 * and Sink lowers the area before giving it back.
 */
#include "game/weapons/WeaponAOENitrogenBomb.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyMovementBase.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"

namespace game {

void WeaponAOENitrogenBomb::Awake() {
    WeaponAOE::Awake();
    engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponAOENitrogenBomb", "m_WeaponUpgrade",
                                    "its pool does no damage, does not slow and ends at once");
    if (m_RangeUpgrade) m_RangeUpgraded = m_RangeUpgrade->OnUpgraded.Connect(this, &WeaponAOENitrogenBomb::UpdateAOERange);
    if (m_RangeUpgradePermanent)
        m_RangePermanentUpgraded =
            m_RangeUpgradePermanent->OnUpgraded.Connect(this, &WeaponAOENitrogenBomb::UpdateAOERange);
    if (m_WeaponUpgrade)
        m_WeaponUpgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponAOENitrogenBomb::UpdateAOERange);
    UpdateAOERange();
}

void WeaponAOENitrogenBomb::Start() { UpdateAOERange(); }

void WeaponAOENitrogenBomb::OnEnable() {
    WeaponAOE::OnEnable();
    UpdateAOERange();
}

float WeaponAOENitrogenBomb::EffectDuration() const {
    // without its table the pool ends after its first frame rather than never (0 has no end)
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().PoolDuration() : std::numeric_limits<float>::min();
}

float WeaponAOENitrogenBomb::EffectRate() const { return m_WeaponUpgrade ? m_WeaponUpgrade->DamageInterval() : 1.0f; }

float WeaponAOENitrogenBomb::Damage() const {
    if (!m_WeaponUpgrade) return 0.0f;
    return m_WeaponUpgrade->CurrentBonus().Damage() * CombinedBonusFactor(m_DamageBonus, m_DamageUpgradePermanent);
}

float WeaponAOENitrogenBomb::SlowMultiplier() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().SlowMultiplier() : 1.0f;
}

float WeaponAOENitrogenBomb::SlowDuration() const { return m_WeaponUpgrade ? m_WeaponUpgrade->SlowEffectDuration() : 0.0f; }

void WeaponAOENitrogenBomb::UpdateAOERange() {
    const float range = m_WeaponUpgrade ? m_WeaponUpgrade->Range() : 1.0f;
    const float r = CombinedBonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent);
    // The upgrade's range widens only x and z, while the bonus factor r also scales the height, so
    // a larger base range makes the puddle wider but not taller.
    GetTransform().SetLocalScale(engine::vec3(range * r, c_HeightShare * r, range * r));
}

void WeaponAOENitrogenBomb::ApplyEffect(EnemyBase* enemy) {
    WeaponAOE::ApplyEffect(enemy);
    if (!enemy || !m_WeaponUpgrade) return;
    // the hit may have killed it: a dead enemy is in the pool, and nothing there is slowed
    if (!enemy->GetGameObject().ActiveInHierarchy()) return;
    EnemyMovementBase* movement = enemy->GetComponent<EnemyMovementBase>();
    // An enemy already slowed takes the damage but no second slow or effect, so repeated hits
    // neither stack nor extend the running slow.
    if (!movement || movement->IsSlowed()) return;

    Frost frost;
    frost.id = m_NextFrostId++;
    if (m_SlowFX) {
        if (engine::GameObject* effect = m_SlowFX->GetFromPool()) {
            effect->GetTransform().SetPosition(movement->GetTransform().Position() +
                                               engine::vec3(0.0f, m_SlowFXOffsetY, 0.0f));
            effect->GetTransform().SetParent(&enemy->GetTransform(), true);
            frost.effect = effect;
        }
    }
    // Copied out because frost is moved into the list below, while both callbacks still need the
    // id to find the record.
    const uint64_t id = frost.id;
    // The callbacks hold a Ref rather than a bare this, since a slow may outlast the area that
    // started it.
    engine::Ref<WeaponAOENitrogenBomb> self(this);
    // Only a frost with an effect is recorded; without one, the slow's callback finds no record
    // and EndFrost does nothing.
    if (frost.effect) {
        frost.enemy = enemy;
        frost.enemyGone = enemy->OnDisabled.Connect([self, id](EnemyBase*) {
            if (WeaponAOENitrogenBomb* area = self.GetEvenIfDestroying()) area->EndFrost(id);
        });
        // Stored before the slow starts, so its callback finds the record however early it comes.
        m_Frosts.push_back(std::move(frost));
    }
    movement->ApplySpeedMultiplier(SlowMultiplier(), SlowDuration(), [self, id] {
        if (WeaponAOENitrogenBomb* area = self.GetEvenIfDestroying()) area->EndFrost(id);
    });
}

void WeaponAOENitrogenBomb::EndFrost(uint64_t id) {
    auto it = std::find_if(m_Frosts.begin(), m_Frosts.end(), [id](const Frost& frost) { return frost.id == id; });
    // The second of the two callbacks ends here, because the first has already erased the record.
    if (it == m_Frosts.end()) return;
    engine::GameObject* effect = it->effect.Get();
    EnemyBase* enemy = it->enemy.GetEvenIfDestroying();
    // the effect is still ours while it hangs under that enemy; the pool takes it back even while
    // the enemy is on its way into the pool itself
    if (effect && enemy && effect->GetTransform().Parent() == &enemy->GetTransform()) ObjectPoolingSystem::Put(effect);
    m_Frosts.erase(it);
}

// Replaces the base's immediate return to the pool: the periodic hits are over by now, and the
// object stays active until Sink finishes.
void WeaponAOENitrogenBomb::EndEffect() {
    StopTask(SinkTask);
    SinkTask = StartTask(Sink());
}

engine::Task WeaponAOENitrogenBomb::Sink() {
    float counter = 0.0f;
    while (counter < c_SinkDuration) {
        // a visual end: engine time, the pause flag is not read
        const float step = engine::Time::FrameDuration();
        counter += step;
        engine::Transform& transform = GetTransform();
        // Moves down along the area's own up axis, so a tilted puddle sinks into its surface
        // rather than straight down.
        transform.SetPosition(transform.Position() - transform.Up() * (m_DescendSpeed * step));
        // Leaves at once when the time is up, without waiting one more frame before the return to
        // the pool.
        if (counter >= c_SinkDuration) break;
        co_await engine::NextFrame{};
    }
    ReturnToPool();
}

}  // namespace game
