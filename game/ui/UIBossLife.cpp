/*
 * Drives the bosses' life bar from two events: a spawn adds to the total life and starts watching
 * the boss, and damage to a watched boss recomputes the share that is left. Both end in
 * UpdateLife, which replaces the running fill task with a new one.
 */
#include "game/ui/UIBossLife.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void UIBossLife::Inject(engine::Container& container) {
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
}

engine::GameObject& UIBossLife::Bar() { return m_Bar ? *m_Bar : GetGameObject(); }

void UIBossLife::Start() {
    if (SpawnController* spawner = m_SpawnController.Get())
        m_Spawned = spawner->OnAnyEnemySpawned.Connect([this](EnemyBase* e) { EnemySpawned(e); });
    if (engine::Image* fill = m_Fill.Get()) fill->SetFillAmount(1.0f);
    if (engine::Image* back = m_Backfill.Get()) back->SetFillAmount(1.0f);
    // the bar's own object hides; this component keeps listening when it sits on another one
    if (m_Bar) m_Bar->SetActive(false);
}

float UIBossLife::CurrentBossLife() const {
    const SpawnController* spawner = m_SpawnController.Get();
    if (!spawner) return 0.0f;
    float life = 0.0f;
    for (const auto& ref : spawner->EnemiesInGame())
        if (const EnemyBase* enemy = ref.Get(); enemy && enemy->IsBoss()) life += enemy->Life();
    return life;
}

void UIBossLife::EnemySpawned(EnemyBase* enemy) {
    const SpawnController* spawner = m_SpawnController.Get();
    // Tested before the enemy's own kind, so any spawn while a boss is in the game can show the
    // bar.
    if (!spawner || spawner->BossesInGameCount() <= 0) return;
    if (m_Bar && !m_Bar->ActiveSelf()) m_Bar->SetActive(true);
    if (!enemy || !enemy->IsBoss()) return;
    // Slot in the high 32 bits, generation in the low ones, so a reused slot with a new generation
    // gets a new key.
    const uint64_t key = (static_cast<uint64_t>(enemy->SlotIndex()) << 32) | enemy->Generation();
    // placed again by the pool: counted again, watched once
    m_TotalBossLife += enemy->MaxLife();
    if (m_Watched.insert(key).second)
        m_BossDamage.push_back(enemy->OnTakeDamage.Connect([this](EnemyBase*) { UpdateLife(); }));
    UpdateLife();
}

void UIBossLife::UpdateLife() {
    StopTask(FillTask);
    // The total never shrinks: with two bosses of 500 placed and one gone, a full second one gives
    // 500 / 1000 = 0.5.
    const float to = m_TotalBossLife > 0.0f ? std::clamp(CurrentBossLife() / m_TotalBossLife, 0.0f, 1.0f) : 0.0f;
    FillTask = StartTask(AnimateFill(to));
}

engine::Task UIBossLife::AnimateFill(float to) {
    if (engine::Image* fill = m_Fill.Get()) fill->SetFillAmount(to);
    engine::Image* back = m_Backfill.Get();
    // Starts from where the trailing bar is now, so a hit in the middle of an ease continues
    // without a jump.
    const float from = back ? back->FillAmount() : to;
    co_await BackFillDelay;
    float counter = 0.0f;
    while (counter < c_BackFillDuration) {
        counter += engine::Time::FrameDuration();
        const float k = std::clamp(Curve.Evaluate(counter / c_BackFillDuration), 0.0f, 1.0f);
        // From 1.0 to 0.6, a k of 0.5 puts the trailing bar at 0.8.
        if (engine::Image* b = m_Backfill.Get()) b->SetFillAmount(from + (to - from) * k);
        co_await engine::NextFrame{};
    }
    if (engine::Image* b = m_Backfill.Get()) b->SetFillAmount(to);
    FillTask = engine::TaskHandle{};
}

}  // namespace game
