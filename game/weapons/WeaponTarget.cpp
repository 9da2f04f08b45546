#include "game/weapons/WeaponTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponTargetPriority.h"

namespace game {

EnemyBase* WeaponTarget::ClosestEnemy() const { return m_EnemiesInRange.empty() ? nullptr : m_EnemiesInRange.front(); }

EnemyBase* WeaponTarget::RandomEnemy() const {
    if (m_EnemiesInRange.empty()) return nullptr;
    const int index = engine::Random::Global().Range(0, static_cast<int>(m_EnemiesInRange.size()));
    return m_EnemiesInRange[static_cast<size_t>(index)];
}

bool WeaponTarget::IsEnemyInRange(const EnemyBase* enemy) const {
    return enemy && std::find(m_EnemiesInRange.begin(), m_EnemiesInRange.end(), enemy) != m_EnemiesInRange.end();
}

float WeaponTarget::SortKey(const EnemyBase& enemy, int32_t priority) const {
    auto distance = [&] { return glm::length(enemy.GetTransform().Position() - GetTransform().Position()); };
    switch (m_TargetPriority) {
        case TargetPriority::DISTANCE: return distance();
        case TargetPriority::PRIORITY: return static_cast<float>(priority);
        case TargetPriority::DISTANCE_PRIORITY: {
            const float key = distance() / static_cast<float>(priority);
            // a Priority of 0 sends the enemy behind every other, even when it stands right here
            return std::isnan(key) ? std::numeric_limits<float>::infinity() : key;
        }
        case TargetPriority::NONE: break;
    }
    return 0.0f;
}

void WeaponTarget::SortEnemies() {
    if (m_EnemiesInRange.size() < 2) return;
    if (m_TargetPriority != TargetPriority::DISTANCE && m_TargetPriority != TargetPriority::PRIORITY &&
        m_TargetPriority != TargetPriority::DISTANCE_PRIORITY)
        return;
    // each key once per sort; an insertion sort is stable, needs no memory of its own and costs
    // little on a list that was in order a moment ago
    m_SortScratch.clear();
    for (size_t i = 0; i < m_EnemiesInRange.size(); ++i)
        m_SortScratch.push_back({SortKey(*m_EnemiesInRange[i], m_Priorities[i]), m_EnemiesInRange[i], m_Priorities[i]});
    for (size_t i = 1; i < m_SortScratch.size(); ++i) {
        const SortEntry entry = m_SortScratch[i];
        size_t j = i;
        for (; j > 0 && m_SortScratch[j - 1].key > entry.key; --j) m_SortScratch[j] = m_SortScratch[j - 1];
        m_SortScratch[j] = entry;
    }
    for (size_t i = 0; i < m_SortScratch.size(); ++i) {
        m_EnemiesInRange[i] = m_SortScratch[i].enemy;
        m_Priorities[i] = m_SortScratch[i].priority;
    }
}

void WeaponTarget::Update() {
    const float now = engine::Time::Now();
    if (now - m_LastTimeSorted < c_SortInterval) return;
    SortEnemies();
    m_LastTimeSorted = now;
}

void WeaponTarget::OnDisable() {
    // the enemies are not heard any more: an area switched on and off each frame would otherwise
    // gather a pair of subscriptions on every enemy at every switch
    for (EnemyBase* enemy : m_EnemiesInRange) LetGo(enemy);
    m_EnemiesInRange.clear();
    m_Priorities.clear();
}

void WeaponTarget::OnTriggerEnter(engine::Collider& other) { AddEnemy(other.GetGameObject().GetComponent<EnemyBase>()); }

void WeaponTarget::OnTriggerExit(engine::Collider& other) { RemoveEnemy(other.GetGameObject().GetComponent<EnemyBase>()); }

void WeaponTarget::AddEnemy(EnemyBase* enemy) {
    if (!enemy || enemy->IsDead() || !enemy->IsActiveAndEnabled() || IsEnemyInRange(enemy)) return;
    // every enemy template carries its weight; one without it counts as 0
    const auto* weight = enemy->GetComponent<WeaponTargetPriority>();
    m_EnemiesInRange.push_back(enemy);
    m_Priorities.push_back(weight ? weight->Priority() : 0);
    SortEnemies();
    enemy->OnDead.Subscribe(this, &WeaponTarget::EnemyDied);
    enemy->OnDisabled.Subscribe(this, &WeaponTarget::EnemyWentAway);
    OnAddEnemy.Raise(enemy);
}

void WeaponTarget::RemoveEnemy(EnemyBase* enemy) {
    if (!enemy) return;
    auto it = std::find(m_EnemiesInRange.begin(), m_EnemiesInRange.end(), enemy);
    if (it == m_EnemiesInRange.end()) return;
    m_Priorities.erase(m_Priorities.begin() + (it - m_EnemiesInRange.begin()));
    m_EnemiesInRange.erase(it);
    SortEnemies();
    LetGo(enemy);
}

void WeaponTarget::LetGo(EnemyBase* enemy) {
    enemy->OnDead.Unsubscribe(this, &WeaponTarget::EnemyDied);
    enemy->OnDisabled.Unsubscribe(this, &WeaponTarget::EnemyWentAway);
}

void WeaponTarget::EnemyDied(EnemyBase* enemy) { RemoveEnemy(enemy); }

void WeaponTarget::EnemyWentAway(EnemyBase* enemy) { RemoveEnemy(enemy); }

}  // namespace game
