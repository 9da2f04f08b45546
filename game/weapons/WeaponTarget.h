#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyBase;

// A weapon's list of the living enemies inside its trigger sphere (a trigger collider on the same
// object), kept in the order of its priority mode. Weapons and area effects ask it whether any
// enemy is in range, for the first one, for a random one, and whether one is still in range; it
// announces each enemy it adds, which is how an area hits an enemy the moment it walks in.
//
// An enemy leaves the list when its collider leaves the trigger, when it dies (a pooled enemy
// that dies goes inactive without a leave notification) and when its object goes inactive for
// any other reason (a carrier that explodes, an enemy put back into the pool), so no weapon ever
// aims at an object in the pool.
class WeaponTarget : public engine::Behaviour {
public:
    enum class TargetPriority : int32_t {
        NONE = 0,               // the order of arrival
        DISTANCE = 1,           // nearest first
        PRIORITY = 2,           // smallest Priority first
        DISTANCE_PRIORITY = 3,  // smallest distance / Priority first: a larger Priority pulls forward
    };

    static constexpr float c_SortInterval = 0.2f;  // seconds of engine time between reorderings

    // Editor-set.
    TargetPriority m_TargetPriority = TargetPriority::NONE;

    // Raised after an enemy has been added to the list.
    engine::Event<EnemyBase*> OnAddEnemy;

    // Read it at once: any add, removal or reordering changes it.
    const std::vector<EnemyBase*>& EnemiesInRange() const { return m_EnemiesInRange; }
    bool HasAnyEnemyInRange() const { return !m_EnemiesInRange.empty(); }
    // The first of the list (the nearest in DISTANCE mode); none when the list is empty.
    EnemyBase* ClosestEnemy() const;
    // A uniformly drawn member; none when the list is empty.
    EnemyBase* RandomEnemy() const;
    bool IsEnemyInRange(const EnemyBase* enemy) const;
    // Engine time of the last periodic reordering.
    float LastTimeSorted() const { return m_LastTimeSorted; }

    // Reorders the list by the priority mode (a stable sort: equal keys keep their order).
    void SortEnemies();

protected:
    void Update() override;
    // The list empties; the enemies are let go of, so nothing of them is heard any more.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void AddEnemy(EnemyBase* enemy);
    void RemoveEnemy(EnemyBase* enemy);
    void EnemyDied(EnemyBase* enemy);
    void EnemyWentAway(EnemyBase* enemy);
    void LetGo(EnemyBase* enemy);
    float SortKey(const EnemyBase& enemy, int32_t priority) const;

    struct SortEntry {
        float key;
        EnemyBase* enemy;
        int32_t priority;
    };

    std::vector<EnemyBase*> m_EnemiesInRange;
    std::vector<int32_t> m_Priorities;    // of each listed enemy, read once when it is added
    std::vector<SortEntry> m_SortScratch;  // keeps its room between sorts
    float m_LastTimeSorted = 0.0f;
};

}  // namespace game
