#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class ParabolaMaker;
class Player;
class PoolableComponent;
class TemplateFactory;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponWaterHose;
class WeaponAOEWaterHose;
class WeaponAutoAim;
class WeaponTarget;

// One jet of the water hose: it throws its stream along an arc whose landing point follows the
// enemy the hose aims at, up to the jet's range, and drops splashes and wet floor where the water
// lands. Its damage area (a copy of m_DamageArea) sits where the water lands; it is kept beside
// the jet rather than under it, because every frame the jet is switched off and on again to lay
// its stream, which would start an area under it afresh each frame. While the game is paused the
// stream still follows the aim but the area stays where it was.
class WaterJet : public engine::Behaviour {
public:
    static constexpr float c_RangeConversion = 0.028f;         // a world distance into the end point's depth
    static constexpr float c_RangeConversionBalance = 0.01f;   // the jet's range into the end point's depth
    static inline const engine::vec3 SplashSpawnOffset{0.0f, -0.15f, 0.0f};
    static constexpr float SplashSpawnOffsetByVelocity = 0.2f;

    // Editor-set.
    engine::Transform* m_SpawnPosition = nullptr;  // splashes and wet floor go under this point
    engine::LayerMask m_Ground = 0;                // what counts as ground for the downward ray
    engine::Transform* m_EndPoint = nullptr;       // the landing point; only its local depth is written
    UpgradeDataWeaponWaterHose* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;
    ParabolaMaker* m_ParabolaMaker = nullptr;
    std::vector<PoolableComponent*> m_SplashFX;  // one drawn at random each time
    float m_IntervalToSpawnSplash = 0.1f;
    PoolableComponent* m_WetFloor = nullptr;
    float m_IntervalToSpawnWetFloor = 0.2f;
    WeaponAOEWaterHose* m_DamageArea = nullptr;  // template of the area where the water lands; may be absent

    // Injected.
    engine::Ref<Player> m_Player;
    engine::Ref<TemplateFactory> m_Factory;

    void Inject(engine::Container& container) override;

    // The asset's m_Range x the range bonus.
    float Range() const;
    // Lays the stream: the landing depth follows the aimed enemy up to the range.
    void ChangeRange();

    float LastTimeSpawnedSplash() const { return m_LastTimeSpawnedSplash; }
    float LastTimeSpawnedWetFloor() const { return m_LastTimeSpawnedWetFloor; }
    WeaponTarget* GetWeaponTarget() const { return m_WeaponTarget; }
    WeaponAutoAim* GetWeaponAutoAim() const { return m_WeaponAutoAim; }
    // This jet's damage area (none before its first frame or without a template).
    WeaponAOEWaterHose* DamageArea() const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Where the downward ray from above the spawn point meets the ground, if it does.
    bool GroundUnderSpawn(engine::vec3& point) const;
    void SpawnWetFloor();
    void SpawnSplash();
    void PlaceDamageArea();

    float m_LastTimeSpawnedSplash = 0.0f;
    float m_LastTimeSpawnedWetFloor = 0.0f;
    WeaponTarget* m_WeaponTarget = nullptr;
    WeaponAutoAim* m_WeaponAutoAim = nullptr;
    engine::Rigidbody* m_PlayerRigidbody = nullptr;
    engine::Ref<WeaponAOEWaterHose> m_DamageAreaInstance;
    bool m_DamageAreaPlaced = false;
    engine::vec3 m_HeldDamageAreaPosition{0.0f};
    engine::Subscription m_RangeUpgraded;
    engine::Subscription m_WeaponUpgraded;
};

}  // namespace game
