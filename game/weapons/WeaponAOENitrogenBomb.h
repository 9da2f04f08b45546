#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/weapons/WeaponAOE.h"

namespace engine {
class GameObject;
}

namespace game {

class ParticlePoolObject;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponNitrogenBomb;

// The frost pool a bomb leaves where it lands: it hurts what stands in it every damage interval
// for the level's pool duration and slows each enemy it hits that is not slowed already, with a
// frost effect on the enemy while the slow lasts; then it sinks into the floor for a second, still
// live, and goes back into the pool.
class WeaponAOENitrogenBomb : public WeaponAOE {
public:
    static constexpr float c_SinkDuration = 1.0f;
    static constexpr float c_HeightShare = 0.3f;  // of the pool's width, for its height

    // Editor-set.
    float m_DescendSpeed = 1.0f;   // units per second while it sinks
    float m_SlowFXOffsetY = 1.0f;  // height of the frost effect over the enemy
    ParticlePoolObject* m_SlowFX = nullptr;  // may be absent
    UpgradeDataWeaponNitrogenBomb* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;

    float EffectDuration() const override;  // the level's pool duration
    float EffectRate() const override;      // the weapon's damage interval
    float Damage() const override;          // the level's damage x the damage bonus
    float SlowMultiplier() const;
    float SlowDuration() const;

    // The damage, then the slow of an enemy that can move and is not slowed yet.
    void ApplyEffect(EnemyBase* enemy) override;
    // Sinks for a second, then back into the pool.
    void EndEffect() override;
    // Local scale (range x R, 0.3 x R, range x R), R the range bonus.
    void UpdateAOERange();

    bool IsSinking() const { return SinkTask.IsRunning(); }
    // Frost effects still on slowed enemies.
    size_t FrostCount() const { return m_Frosts.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    engine::TaskHandle SinkTask;

private:
    // A frost effect on an enemy: it goes back into the pool when the slow ends, or earlier when
    // the enemy leaves play (a pooled enemy would otherwise carry it into its next life).
    struct Frost {
        engine::Ref<engine::GameObject> effect;
        engine::Ref<EnemyBase> enemy;
        engine::Subscription enemyGone;
        uint64_t id = 0;
    };

    engine::Task Sink();
    void EndFrost(uint64_t id);

    std::vector<Frost> m_Frosts;
    uint64_t m_NextFrostId = 1;
    engine::Subscription m_RangeUpgraded;
    engine::Subscription m_RangePermanentUpgraded;
    engine::Subscription m_WeaponUpgraded;
};

}  // namespace game
