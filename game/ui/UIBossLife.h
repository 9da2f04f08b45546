#pragma once

#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"

namespace engine {
class Container;
class Image;
}  // namespace engine

namespace game {

class EnemyBase;
class SpawnController;

// The bosses' life bar. It shows from the first placement while a boss is in the game and stays
// for the rest of the run. The bar holds the life of the bosses in the game against the life of
// every boss placed in the run: it jumps to each new value at once, and its trailing bar waits
// 0.2 s after the last change and then eases to it over 0.2 s.
class UIBossLife : public engine::Behaviour {
public:
    static constexpr float c_BackFillDelay = 0.2f;  // seconds of engine time
    static constexpr float c_BackFillDuration = 0.2f;

    engine::Ref<SpawnController> m_SpawnController;
    engine::Ref<engine::Image> m_Backfill;
    engine::Ref<engine::Image> m_Fill;
    // The object shown and hidden; the component's own object when left unset.
    engine::GameObject* m_Bar = nullptr;
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    void Inject(engine::Container& container) override;

    float TotalBossLife() const { return m_TotalBossLife; }
    float CurrentBossLife() const;
    bool IsAnimating() const { return FillTask.IsRunning(); }

protected:
    void Start() override;

private:
    void EnemySpawned(EnemyBase* enemy);
    void UpdateLife();
    engine::Task AnimateFill(float to);
    engine::GameObject& Bar();

    engine::Subscription m_Spawned;
    std::vector<engine::Subscription> m_BossDamage;
    // Bosses watched, by object and generation: a pooled boss placed again is a new boss.
    std::unordered_set<uint64_t> m_Watched;
    engine::TaskHandle FillTask;
    engine::Seconds BackFillDelay{c_BackFillDelay};
    float m_TotalBossLife = 0.0f;
};

}  // namespace game
