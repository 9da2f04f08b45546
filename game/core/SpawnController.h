#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"
#include "game/data/SpawnInfo.h"

namespace engine {
class Container;
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

class BoolVariable;
class EnemyBase;
class FloatVariable;
class GameController;
class IntSaveVariable;
class Player;
class SpawnData;
class StageCollectionData;
class TemplateByPathFactory;

// Plays out the current stage's wave schedule during a run: the scenery at scene start, then each
// timed wave (early when the field has been empty for more than a second), then the infinity wave
// for as long as the run lasts. Keeps the enemies in the game, caps them at c_MaxEnemys, counts
// kills and shows the time, wave and kill labels.
class SpawnController : public engine::Behaviour {
public:
    static constexpr float c_MaxTimeWithoutEnemies = 1.0f;
    static constexpr int c_MaxEnemys = 200;
    static constexpr float c_SpawnInterval = 0.1f;       // between two placements of a wave
    static constexpr float c_CapRetryInterval = 1.0f;    // a wave over the cap tries again after this
    static constexpr float c_MinSpeedToSpawnInFront = 1.0f;

    engine::Event<> OnFinishSpawn;                // once per run, after the last timed wave
    engine::Event<> OnEnemiesEnded;               // each time the last enemy in the game leaves
    engine::Event<EnemyBase*> OnAnyEnemySpawned;  // after each placement
    engine::Event<EnemyBase*> OnAnyEnemyDied;     // after each departure, killed or not

    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<TemplateByPathFactory> m_Factory;
    engine::Ref<Player> m_Player;
    engine::Ref<GameController> m_GameController;

    float m_FixedSpawnDistance = 7.0f;
    float m_ChanceToSpawnInFrontOfPlayer = 0.0f;  // percent, 0 to 100
    float m_PlayerFrontOffsetMax = 2.0f;
    SpawnData* m_Data = nullptr;  // optional: used instead of the stage collection
    StageCollectionData* m_StageCollection = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_GlobalHPBonus = nullptr;
    FloatVariable* m_GlobalMovementBonus = nullptr;
    FloatVariable* m_GlobalDamageBonus = nullptr;
    engine::Ref<engine::TextLabel> m_TimeCounter;
    engine::Ref<engine::TextLabel> m_WaveCounter;
    engine::Ref<engine::TextLabel> m_KillCounter;
    engine::Ref<engine::TextLabel> m_FireKillCounter;
    engine::Ref<engine::GameObject> m_CanvasDebug;  // the counters panel, hidden until the run starts
    bool m_UseSpawnTime = false;
    bool m_Debug = false;

    // The running schedule task; not running when no schedule runs.
    engine::TaskHandle SpawnTask;

    void Inject(engine::Container& container) override;

    // m_Data when set; otherwise the current stage's spawn data, kept in m_Data from then on.
    SpawnData* LevelData();
    int CurrentStageNumber() const;
    // Sum of the timed waves' times (the infinity wave not counted).
    float TotalStageTime();
    int BossesInGameCount() const { return m_BossesInGame; }
    bool HasBossInGame() const { return BossesInGameCount() > 0; }
    std::vector<EnemyBase*> BossesInGame() const;
    bool SpawnFinished() const { return m_SpawnFinished; }
    float GameTime() const { return m_GameTime; }
    int Wave() const { return m_Wave; }
    int KillCount() const { return m_KillCount; }
    int FireKillCount() const { return m_FireKillCount; }
    // Every enemy placed and not yet departed. An enemy leaves the moment it dies, goes back into
    // the pool or is destroyed; the last one then takes its place, so the order is the placement
    // order only until the first departure.
    const std::vector<engine::Ref<EnemyBase>>& EnemiesInGame() const { return m_EnemiesInGame; }
    int EnemiesInGameCount() const { return static_cast<int>(m_EnemiesInGame.size()); }

    // Starts the schedule. Called once per run by GameController::StartGame.
    void StartSpawner();
    // Places one enemy of the template around the player; force ignores the cap. Answers the
    // placed enemy, or nullptr when nothing was placed.
    EnemyBase* SpawnEnemy(EnemyBase* enemyBase, bool force);
    // Places one enemy at the point (on the floor: the height is 0).
    EnemyBase* SpawnEnemy(EnemyBase* enemyBase, engine::vec3 position, bool force);

    // A point `distance` from the player: ahead of it (scattered by m_PlayerFrontOffsetMax) or on
    // the circle around it.
    engine::vec3 GetWorldPointFromDistanceToPlayer(float distance, bool inFront) const;

    // "mm:ss" of a duration: minutes and seconds, two digits each, whole hours left out.
    static std::string FormatTime(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class EnemyBase;

    void GameStarted();
    void GameEnded(bool success);
    void EnemyDied(EnemyBase* enemy);
    // An enemy that went without dying (back into the pool, deactivated or destroyed).
    void EnemyLeft(EnemyBase* enemy);
    void List(EnemyBase* enemy);
    // Takes the enemy out of the list in constant time: the last one moves into its place.
    void Unlist(EnemyBase* enemy);
    void UnlistAll();
    void AnnounceDeparture(EnemyBase* enemy);

    engine::Task DoSpawn();
    engine::Task SpawnEnemies(std::vector<EnemyInfo> enemiesToSpawn);
    void LaunchWave(const SpawnInfo& wave);
    void ShowTime(float seconds);
    void ColorTimeLabel(bool waitingUnderCap);
    void SetLabel(const engine::Ref<engine::TextLabel>& label, std::string text);

    bool m_SpawnFinished = false;
    float m_GameTime = 0.0f;
    int m_Wave = 0;
    int m_KillCount = 0;
    int m_FireKillCount = 0;
    std::vector<engine::Ref<EnemyBase>> m_EnemiesInGame;
    int m_BossesInGame = 0;  // of m_EnemiesInGame: asked at every placement, so kept rather than counted
    // The subscription to each listed enemy's OnDead, at the same index.
    std::vector<engine::Subscription> m_EnemyDeaths;
    engine::Subscription m_GameStartedSubscription;
    engine::Subscription m_GameEndedSubscription;
};

}  // namespace game
