#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class SphereCollider;
}

namespace game {

class EnemyBase;
class OceanFairyFixed;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponOceanFairyFixed;
class WeaponTarget;

// The fairy weapon: a reach (a trigger sphere with its tracker) and a ring of fairies resting a
// unit around it, evenly spaced, the first along +z. The ring follows the weapon but does not turn
// with it. Each level of the fairy table re-places the ring with as many fairies as the level and
// the bought extra projectiles give; fairies once made stay for the run. The weapon hands a fairy
// that asks an enemy in reach that no fairy chases, among those of the highest priority.
class WeaponOceanFairyFixed : public engine::Behaviour {
public:
    static constexpr float c_RingRadius = 1.0f;

    // Editor-set.
    OceanFairyFixed* m_FairyTemplate = nullptr;
    float m_Range = 4.0f;
    UpgradeDataWeaponOceanFairyFixed* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_RangeBonus = nullptr;
    UpgradeDataPermanentPassive* m_RangeBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_ProjectileBonusPermanent = nullptr;  // extra fairies, an amount

    float Range() const;
    // The level's fairies plus the whole part of the bought extra projectiles.
    int FairyCount() const;
    EnemyBase* GetAvailableTarget();
    void UpdateRange();
    void HandleUpgrade();

    const std::vector<engine::Ref<OceanFairyFixed>>& Fairies() const { return m_Fairies; }
    WeaponTarget* GetWeaponTarget() const { return m_WeaponTarget; }

protected:
    void Start() override;

private:
    engine::SphereCollider* m_Collider = nullptr;
    WeaponTarget* m_WeaponTarget = nullptr;
    std::vector<engine::Ref<OceanFairyFixed>> m_Fairies;
    std::vector<EnemyBase*> m_Candidates;  // kept between requests: asking allocates nothing
    engine::Subscription m_RangeUpgraded;
    engine::Subscription m_WeaponUpgraded;
};

}  // namespace game
