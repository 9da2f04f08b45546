#pragma once

#include "engine/core/Event.h"
#include "game/ui/MarkerBase.h"

namespace game {

class EnemyBase;
class GameController;
class SpawnController;

// What the boss and enemy markers share: from the start of the run, every half second of engine
// time, the candidate nearest the firefighter becomes the target, but only while none of the
// candidates is on screen; otherwise the marker hides.
class MarkerEnemyBase : public MarkerBase {
public:
    static constexpr float c_TimeToCheckEnemy = 0.5f;

    engine::Ref<GameController> m_GameController;
    engine::Ref<SpawnController> m_SpawnController;

    void Inject(engine::Container& container) override;

    bool CanCheck() const { return m_CanCheck; }
    // Chooses the target now.
    void TrackClosestEnemy();

protected:
    ~MarkerEnemyBase() override = default;
    // Which enemies of the spawner's list this marker points at.
    virtual bool IsCandidate(const EnemyBase& enemy) const = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RunStarted();

    engine::Subscription m_Started;
    float LastTimeCheckedEnemy = -c_TimeToCheckEnemy;
    bool m_CanCheck = false;
};

// Points at the nearest boss.
class MarkerBoss : public MarkerEnemyBase {
protected:
    bool IsCandidate(const EnemyBase& enemy) const override;
};

// Points at the nearest enemy.
class MarkerEnemy : public MarkerEnemyBase {
protected:
    bool IsCandidate(const EnemyBase& enemy) const override;
};

}  // namespace game
