/*
 * Keeps a set of water jets in step with the projectile count and steers the nozzle when no enemy
 * is in range. Start builds the jets for the current level, then listens for upgrades, each of
 * which runs CreateWaterJets again. That method adds only what is missing and has ArrangeWaterJets
 * spread the whole set anew. Update only turns the nozzle, and the player's death switches the
 * object off.
 */
#include "game/weapons/WeaponWaterHose.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/Player.h"
#include "game/utils/TemplateFactory.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WeaponTarget.h"

namespace game {

namespace {
constexpr const char* c_Tag = "WeaponWaterHose";
}

void WeaponWaterHose::Inject(engine::Container& container) {
    m_Factory = container.TryResolve<TemplateFactory>();
    m_Player = container.TryResolve<Player>();
}

int WeaponWaterHose::Projectiles() const {
    const int level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().Projectiles() : 0;
    const float extra = m_ProjectilesUpgradePermanent ? m_ProjectilesUpgradePermanent->CurrentBonus().Value() : 0.0f;
    // The cast drops the fraction: level 2 with a bonus of 1.7 gives 3 jets.
    return level + static_cast<int>(extra);
}

void WeaponWaterHose::Start() {
    m_WeaponTarget = GetComponent<WeaponTarget>();
    engine::MissingReference::Check(*this, m_WeaponTarget, c_Tag, "WeaponTarget", "it never turns back to the player's facing");
    engine::MissingReference::Check(*this, m_WeaponUpgrade, c_Tag, "m_WeaponUpgrade", "it has no jets");
    // Made before subscribing, since the event reports only later upgrades and the current level
    // needs its jets now.
    CreateWaterJets();
    if (m_WeaponUpgrade) m_Upgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponWaterHose::WeaponUpgraded);
    if (PlayerLife* life = GetGameObject().GetComponentInParent<PlayerLife>())
        m_PlayerDied = life->OnDied.Connect(this, &WeaponWaterHose::PlayerDied);
}

void WeaponWaterHose::CreateWaterJets() {
    // With 2 jets made and 3 asked for, one is added; a lower count removes nothing.
    const int missing = Projectiles() - static_cast<int>(m_WaterJets.size());
    if (missing <= 0) return;
    TemplateFactory* factory = m_Factory.Get();
    if (!engine::MissingReference::Check(*this, factory, c_Tag, "TemplateFactory", "it makes no jets") ||
        !engine::MissingReference::Check(*this, m_WaterJetTemplate, c_Tag, "m_WaterJetTemplate", "it makes no jets"))
        return;
    engine::Transform* parent = m_WaterJetParent ? m_WaterJetParent : &GetTransform();
    for (int i = 0; i < missing; ++i) {
        // made under the parent, so that a lone jet points where the nozzle points whichever way
        // the nozzle is turned at that moment
        engine::GameObject* made = factory->Create(&m_WaterJetTemplate->GetGameObject(), parent);
        WaterJet* jet = made ? made->GetComponent<WaterJet>() : nullptr;
        // A failed creation adds no entry, so the list stays short and the next upgrade tries
        // again for it.
        if (!jet) continue;
        jet->GetTransform().SetLocalPosition(engine::vec3(0.0f));
        m_WaterJets.emplace_back(jet);
    }
    ArrangeWaterJets();
}

// Offsets are centred on the nozzle's axis. Three jets get -1, 0 and 1, so they sit at x -0.15, 0
// and 0.15 with headings of -20, 0 and 20 degrees; two get -0.5 and 0.5, so 0.075 and 10 degrees
// to either side.
void WeaponWaterHose::ArrangeWaterJets() {
    const size_t count = m_WaterJets.size();
    // A lone jet keeps the zero position and the rotation it was created with.
    if (count < 2) return;
    const float centre = static_cast<float>(count - 1) * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        WaterJet* made = m_WaterJets[i].Get();
        if (!made) continue;
        const float offset = static_cast<float>(i) - centre;
        engine::Transform& jet = made->GetTransform();
        jet.SetLocalPosition(engine::vec3(offset * c_WaterJetSpacing, 0.0f, 0.0f));
        jet.SetLocalRotation(engine::math::AngleAxis(offset * c_WaterJetAngle, engine::math::Up));
    }
}

void WeaponWaterHose::Update() {
    // With an enemy in range the rotation is left alone, so this turn does not pull against the
    // aiming.
    if (m_WeaponTarget && m_WeaponTarget->HasAnyEnemyInRange()) return;
    Player* player = m_Player.Get();
    if (!player) return;
    engine::Transform& transform = GetTransform();
    const engine::quat facing = engine::math::LookRotation(player->GetTransform().Forward(), engine::math::Up);
    // Each frame covers a share of what remains, so the turn eases out: about 85% of a small angle
    // is left after one frame and 72% after two.
    transform.SetRotation(engine::math::Nlerp(transform.Rotation(), facing, c_TurnBackFactor));
}

void WeaponWaterHose::PlayerDied() { GetGameObject().SetActive(false); }

}  // namespace game
