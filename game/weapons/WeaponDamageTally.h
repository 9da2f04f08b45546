#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/Component.h"

namespace game {

class EnemyBase;
class UpgradeDataBase;

// The damage and kills of the run, weapon by weapon. Every hit a weapon lands goes through Hit,
// which names the weapon's upgrade as the hit's source; the headless summary and the end screen
// read the sums. Bound once per scene; a hit without a tally or without a source still lands, and
// the life a hit without a source takes is summed apart (UnclaimedDamage).
// The sums sit in a fixed table, so counting a hit never allocates.
class WeaponDamageTally : public engine::Component {
public:
    static constexpr size_t c_MaxSources = 12;

    struct Entry {
        const UpgradeDataBase* source = nullptr;
        double damage = 0.0;  // life taken from enemies
        int kills = 0;
    };

    // The enemy takes `damage`; the life it lost and a kill are counted for `source`.
    static void Hit(WeaponDamageTally* tally, const UpgradeDataBase* source, EnemyBase* enemy, float damage);

    // A null `source` adds to the unclaimed damage.
    void Record(const UpgradeDataBase* source, float damage, bool killed);
    // The entry of `source`, or nullptr when it never hit.
    const Entry* Find(const UpgradeDataBase* source) const;
    double DamageOf(const UpgradeDataBase* source) const;
    int KillsOf(const UpgradeDataBase* source) const;
    // In the order the sources first hit.
    std::span<const Entry> Entries() const { return {m_Entries.data(), m_Count}; }
    // Life taken by hits of no source.
    double UnclaimedDamage() const { return m_Unclaimed; }
    void Clear() {
        m_Count = 0;
        m_Unclaimed = 0.0;
    }

private:
    std::array<Entry, c_MaxSources> m_Entries{};
    size_t m_Count = 0;
    double m_Unclaimed = 0.0;
    bool m_FullReported = false;
};

}  // namespace game
