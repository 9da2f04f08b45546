/*
 * Applies weapon hits to enemies and sums damage and kills per source. Hit deals the damage first
 * and then passes the enemy's own figure for it to Record, which finds or opens the source's
 * entry. The lookups read the same table and give zero for a source that has no entry.
 */
#include "game/weapons/WeaponDamageTally.h"

#include "engine/core/Log.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

void WeaponDamageTally::Hit(WeaponDamageTally* tally, const UpgradeDataBase* source, EnemyBase* enemy, float damage) {
    if (!enemy) return;
    // Read before the damage is dealt; afterwards a kill by this hit could not be told from an
    // enemy that was dead already.
    const bool wasAlive = !enemy->IsDead();
    enemy->TakeDamage(damage);
    // a hit on a dead enemy is ignored by the enemy, and so it counts for nothing here
    if (!wasAlive || !tally) return;
    tally->Record(source, enemy->LastDamageTaken(), enemy->IsDead());
}

void WeaponDamageTally::Record(const UpgradeDataBase* source, float damage, bool killed) {
    if (!source) {
        m_Unclaimed += damage;
        return;
    }
    Entry* entry = nullptr;
    for (size_t i = 0; i < m_Count; ++i)
        if (m_Entries[i].source == source) entry = &m_Entries[i];
    if (!entry) {
        // Only a source without an entry gets here, so with twelve entries taken those twelve go
        // on counting while a thirteenth is dropped. The error is logged for the first dropped hit
        // alone.
        if (m_Count == m_Entries.size()) {
            if (!m_FullReported)
                engine::Log::Error("[WeaponDamageTally] More than {} weapons hit; {} is not counted", c_MaxSources,
                                   source->Name());
            m_FullReported = true;
            return;
        }
        // The slot is overwritten in full because Clear resets the count but leaves the old sums
        // in the array.
        entry = &m_Entries[m_Count++];
        *entry = Entry{source, 0.0, 0};
    }
    entry->damage += damage;
    if (killed) ++entry->kills;
}

const WeaponDamageTally::Entry* WeaponDamageTally::Find(const UpgradeDataBase* source) const {
    for (size_t i = 0; i < m_Count; ++i)
        if (m_Entries[i].source == source) return &m_Entries[i];
    return nullptr;
}

double WeaponDamageTally::DamageOf(const UpgradeDataBase* source) const {
    const Entry* entry = Find(source);
    return entry ? entry->damage : 0.0;
}

int WeaponDamageTally::KillsOf(const UpgradeDataBase* source) const {
    const Entry* entry = Find(source);
    return entry ? entry->kills : 0;
}

}  // namespace game
