/*
 * Keeps a ring of pooled fairies around the weapon and offers them enemies that no fairy is after
 * yet. Start sizes the trigger sphere and connects the upgrade events but makes no fairies;
 * HandleUpgrade fills the missing places and lays out the whole ring again. Both halves share
 * m_Fairies: HandleUpgrade writes it, and GetAvailableTarget reads each fairy's target from it to
 * rule out enemies already chased.
 */
#include "game/weapons/WeaponOceanFairyFixed.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/CombinedBonusFactor.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTargetPriority.h"

namespace game {

float WeaponOceanFairyFixed::Range() const { return m_Range * CombinedBonusFactor(m_RangeBonus, m_RangeBonusPermanent); }

int WeaponOceanFairyFixed::FairyCount() const {
    const int level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().Fairies() : 0;
    const float extra = m_ProjectileBonusPermanent ? m_ProjectileBonusPermanent->CurrentBonus().Value() : 0.0f;
    // Only whole extra fairies count: 3 from the level and a bonus of 1.9 make 4.
    return level + static_cast<int>(extra);
}

void WeaponOceanFairyFixed::Start() {
    m_Collider = GetComponent<engine::SphereCollider>();
    m_WeaponTarget = GetComponent<WeaponTarget>();
    engine::MissingReference::Check(*this, m_WeaponTarget, "WeaponOceanFairyFixed", "WeaponTarget",
                                    "its fairies find no enemy");
    // Needs the collider looked up above; later range upgrades repeat the resize through the
    // event.
    UpdateRange();
    if (m_RangeBonus) m_RangeUpgraded = m_RangeBonus->OnUpgraded.Connect(this, &WeaponOceanFairyFixed::UpdateRange);
    if (engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponOceanFairyFixed", "m_WeaponUpgrade",
                                        "it has no fairies"))
        m_WeaponUpgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponOceanFairyFixed::HandleUpgrade);
}

void WeaponOceanFairyFixed::UpdateRange() {
    if (m_Collider) m_Collider->SetRadius(Range());
}

void WeaponOceanFairyFixed::HandleUpgrade() {
    if (!engine::MissingReference::Check(*this, m_FairyTemplate, "WeaponOceanFairyFixed", "m_FairyTemplate",
                                         "it has no fairies"))
        return;
    for (int i = 0; i < FairyCount(); ++i) {
        // A place in the list can outlive its fairy. Such a place is refilled under the same
        // index, so the other fairies keep theirs.
        OceanFairyFixed* fairy = i < static_cast<int>(m_Fairies.size()) ? m_Fairies[static_cast<size_t>(i)].Get() : nullptr;
        if (!fairy) {
            fairy = m_FairyTemplate->GetFromPoolAs<OceanFairyFixed>();
            // When the pool yields nothing the layout stops here, and this place and the later
            // ones wait for the next upgrade.
            if (!fairy) return;
            // Places are filled in order, so an index past the end equals the list's size and
            // appending puts the fairy at index i.
            if (i < static_cast<int>(m_Fairies.size()))
                m_Fairies[static_cast<size_t>(i)] = fairy;
            else
                m_Fairies.emplace_back(fairy);
        }
        // Four fairies stand at 0, 90, 180 and 270 degrees. A new count changes the spacing, which
        // is why existing fairies are moved too. The count is at least 1 inside the loop, so the
        // division holds.
        const float heading = static_cast<float>(i) * (360.0f / static_cast<float>(FairyCount()));
        const engine::vec3 offset =
            engine::math::AngleAxis(heading, engine::math::Up) * engine::vec3(0.0f, 0.0f, c_RingRadius);
        engine::Transform& transform = fairy->GetTransform();
        transform.SetPosition(GetTransform().Position() + offset);
        transform.SetRotation(engine::math::Identity());
        fairy->Setup(this, offset);
    }
}

EnemyBase* WeaponOceanFairyFixed::GetAvailableTarget() {
    if (!m_WeaponTarget || !m_WeaponTarget->HasAnyEnemyInRange()) return nullptr;
    // The list is a member used as scratch space; its contents mean something only within one
    // call.
    m_Candidates.clear();
    for (EnemyBase* enemy : m_WeaponTarget->EnemiesInRange()) {
        if (!enemy) continue;
        bool chased = false;
        // The asking fairy is not exempt: if it still holds a target, that enemy is ruled out for
        // it as well.
        for (const auto& fairy : m_Fairies)
            if (fairy.Get() && fairy->Target() == enemy) chased = true;
        // An enemy listed twice by the tracker is taken once, or it would have double the chance
        // in the random pick.
        if (!chased && std::find(m_Candidates.begin(), m_Candidates.end(), enemy) == m_Candidates.end())
            m_Candidates.push_back(enemy);
    }
    if (m_Candidates.empty()) return nullptr;
    auto priorityOf = [](EnemyBase* enemy) {
        const auto* priority = enemy->GetComponent<WeaponTargetPriority>();
        return priority ? priority->Priority() : 0;
    };
    // Starting from the smallest int lets negative priorities compete too.
    int best = std::numeric_limits<int>::min();
    for (EnemyBase* enemy : m_Candidates) best = std::max(best, priorityOf(enemy));
    // Only the top priority survives: candidates with 2, 0 and 2 leave the two with 2, and chance
    // decides between them.
    std::erase_if(m_Candidates, [&](EnemyBase* enemy) { return priorityOf(enemy) != best; });
    // At least one candidate is left, because the best value came from this same list. The index
    // has to stay below the size, so the upper bound is taken as exclusive.
    const int index = engine::Random::Global().Range(0, static_cast<int>(m_Candidates.size()));
    return m_Candidates[static_cast<size_t>(index)];
}

}  // namespace game
