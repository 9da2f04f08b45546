#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace game {

class Player;
class TemplateFactory;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponWaterHose;
class WaterJet;
class WeaponTarget;

// The firefighter's starting weapon: a nozzle under the player with a target tracker and an
// auto-aim on its object, holding one water jet per projectile side by side, fanned out by a
// fixed spacing and angle. Jets are made as the hose's level raises its projectile count and are
// never taken away during a run. With nothing in range the nozzle turns the way the player faces.
// When the player dies for good the hose goes off and stays off.
class WeaponWaterHose : public engine::Behaviour {
public:
    static constexpr float c_WaterJetSpacing = 0.15f;  // sideways, in the jets' parent's units
    static constexpr float c_WaterJetAngle = 20.0f;    // degrees of heading between neighbours
    static constexpr float c_TurnBackFactor = 0.15f;   // share of the turn toward the player's facing per frame

    // Editor-set.
    WaterJet* m_WaterJetTemplate = nullptr;
    engine::Transform* m_WaterJetParent = nullptr;
    UpgradeDataWeaponWaterHose* m_WeaponUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_ProjectilesUpgradePermanent = nullptr;  // extra jets, an amount

    // Injected.
    engine::Ref<TemplateFactory> m_Factory;
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;

    // The level's projectile count plus the whole part of the bought extra projectiles.
    int Projectiles() const;
    // In the order they were made.
    const std::vector<engine::Ref<WaterJet>>& WaterJets() const { return m_WaterJets; }
    WeaponTarget* GetWeaponTarget() const { return m_WeaponTarget; }

    // Makes the jets the projectile count asks for beyond those made, and fans them out.
    void CreateWaterJets();

protected:
    void Start() override;
    void Update() override;

private:
    void ArrangeWaterJets();
    void WeaponUpgraded() { CreateWaterJets(); }
    void PlayerDied();

    WeaponTarget* m_WeaponTarget = nullptr;
    std::vector<engine::Ref<WaterJet>> m_WaterJets;
    engine::Subscription m_Upgraded;
    engine::Subscription m_PlayerDied;
};

}  // namespace game
