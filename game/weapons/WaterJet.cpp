#include "game/weapons/WaterJet.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/Player.h"
#include "game/utils/PoolableComponent.h"
#include "game/utils/TemplateFactory.h"
#include "game/weapons/ParabolaMaker.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTarget.h"

namespace game {

namespace {
constexpr const char* c_Tag = "WaterJet";
// The downward ray starts this far above the spawn point.
constexpr float c_RayLift = 2.0f;
}  // namespace

void WaterJet::Inject(engine::Container& container) {
    m_Player = container.TryResolve<Player>();
    m_Factory = container.TryResolve<TemplateFactory>();
}

float WaterJet::Range() const {
    const float range = m_WeaponUpgrade ? m_WeaponUpgrade->Range() : 0.0f;
    return range * CombinedBonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent);
}

WeaponAOEWaterHose* WaterJet::DamageArea() const { return m_DamageAreaInstance.Get(); }

void WaterJet::Start() {
    engine::MissingReference::Check(*this, m_WeaponUpgrade, c_Tag, "m_WeaponUpgrade", "its stream has no reach");
    engine::MissingReference::Check(*this, m_EndPoint, c_Tag, "m_EndPoint", "its stream does not follow the aim");
    engine::MissingReference::Check(*this, m_SpawnPosition, c_Tag, "m_SpawnPosition", "it leaves no splashes");
    if (m_DamageArea) {
        TemplateFactory* factory = m_Factory.Get();
        engine::GameObject* area =
            engine::MissingReference::Check(*this, factory, c_Tag, "TemplateFactory", "its water does no damage")
                ? factory->Create(&m_DamageArea->GetGameObject(), GetTransform().Parent())
                : nullptr;
        m_DamageAreaInstance = area ? area->GetComponent<WeaponAOEWaterHose>() : nullptr;
    }
    // no aim is known yet: the first stream reaches as far as the jet does
    ChangeRange();
    if (Player* player = m_Player.Get()) m_PlayerRigidbody = player->GetComponent<engine::Rigidbody>();
    m_WeaponTarget = GetGameObject().GetComponentInParent<WeaponTarget>();
    m_WeaponAutoAim = GetGameObject().GetComponentInParent<WeaponAutoAim>();
    if (m_RangeUpgrade) m_RangeUpgraded = m_RangeUpgrade->OnUpgraded.Connect(this, &WaterJet::ChangeRange);
    if (m_WeaponUpgrade) m_WeaponUpgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WaterJet::ChangeRange);
}

void WaterJet::Update() {
    const float now = engine::Time::Now();
    if (m_IntervalToSpawnWetFloor <= now - m_LastTimeSpawnedWetFloor) {
        SpawnWetFloor();
        m_LastTimeSpawnedWetFloor = now;
    }
    ChangeRange();
}

void WaterJet::LateUpdate() {
    // the aim may have turned the hose since this jet's frame: the area meets the next physics
    // step where the water lands, or where it waits out a pause
    PlaceDamageArea();
    const float now = engine::Time::Now();
    if (m_IntervalToSpawnSplash <= now - m_LastTimeSpawnedSplash) {
        SpawnSplash();
        m_LastTimeSpawnedSplash = now;
    }
}

void WaterJet::ChangeRange() {
    engine::GameObject& object = GetGameObject();
    object.SetActive(false);
    if (m_EndPoint) {
        engine::vec3 local = m_EndPoint->LocalPosition();
        float depth = Range() * c_RangeConversionBalance;
        EnemyBase* target = m_WeaponAutoAim ? m_WeaponAutoAim->EnemyTarget() : nullptr;
        if (target) {
            const float distance = glm::length(target->GetTransform().Position() - GetTransform().Position());
            depth = std::min(distance * c_RangeConversion, depth);
        }
        local.z = depth;
        m_EndPoint->SetLocalPosition(local);
    }
    if (m_ParabolaMaker) m_ParabolaMaker->DoParabola();
    PlaceDamageArea();
    object.SetActive(true);
}

void WaterJet::PlaceDamageArea() {
    WeaponAOEWaterHose* area = m_DamageAreaInstance.Get();
    if (!area || !m_EndPoint) return;
    // the aim turns on while the game is paused, and a monster the area came over would be hit at
    // once (entering hurts, paused or not): under the choice screen or after the run's end the
    // water would go on killing, so the area waits where it is
    // (it hangs under the hose, which the aim turns, so it is put back where it waits)
    if (m_DamageAreaPlaced && engine::Time::GamePaused()) {
        area->GetTransform().SetPosition(m_HeldDamageAreaPosition);
        return;
    }
    m_HeldDamageAreaPosition = m_EndPoint->Position();
    area->GetTransform().SetPosition(m_HeldDamageAreaPosition);
    m_DamageAreaPlaced = true;
}

bool WaterJet::GroundUnderSpawn(engine::vec3& point) const {
    engine::RaycastHit hit;
    const engine::vec3 origin = m_SpawnPosition->Position() + engine::math::Up * c_RayLift;
    if (!engine::Physics::Raycast(origin, -engine::math::Up, engine::Physics::c_Infinity, m_Ground, hit)) return false;
    point = hit.point;
    return true;
}

void WaterJet::SpawnWetFloor() {
    if (!m_WetFloor || !m_SpawnPosition) return;
    engine::GameObject* decal = m_WetFloor->GetFromPool();
    if (!decal) return;
    engine::vec3 point;
    if (!GroundUnderSpawn(point)) point = m_SpawnPosition->Position();
    decal->GetTransform().SetPosition(point);
    decal->GetTransform().SetRotation(engine::math::Euler(0.0f, engine::Random::Global().Range(0.0f, 360.0f), 0.0f));
}

void WaterJet::SpawnSplash() {
    if (m_SplashFX.empty() || !m_SpawnPosition) return;
    PoolableComponent* chosen =
        m_SplashFX[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(m_SplashFX.size())))];
    engine::GameObject* splash = chosen ? chosen->GetFromPool() : nullptr;
    if (!splash) return;
    engine::Transform& transform = splash->GetTransform();
    engine::vec3 point;
    // on the ground the offset counts twice (0.3 below the hit point), without ground once
    if (GroundUnderSpawn(point))
        transform.SetPosition(point + SplashSpawnOffset);
    else
        transform.SetPosition(m_SpawnPosition->Position());
    transform.SetPosition(transform.Position() + SplashSpawnOffset);
    engine::vec3 angles = transform.EulerAngles();
    angles.y = engine::Random::Global().Range(0.0f, 360.0f);
    transform.SetEulerAngles(angles);
    // with nothing to aim at, the water leads a running firefighter
    if (m_WeaponTarget && !m_WeaponTarget->HasAnyEnemyInRange() && m_PlayerRigidbody)
        transform.SetPosition(transform.Position() +
                              engine::math::NormalizedOrZero(m_PlayerRigidbody->Velocity()) * SplashSpawnOffsetByVelocity);
}

}  // namespace game
