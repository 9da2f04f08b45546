/*
 * Plays a stage's waves and keeps the list of enemies now in the game. StartSpawner launches
 * DoSpawn, which waits out each wave's time, holds the wave back while the field is too full and
 * hands it to LaunchWave; SpawnEnemies then places the enemies one at a time through SpawnEnemy.
 * An enemy is listed when it is placed and unlisted when it dies or leaves, and GameController
 * decides victory from the event raised at that moment. m_EnemiesInGame, m_EnemyDeaths and the
 * m_Listing kept in each enemy describe the same list and must change together.
 */
#include "game/core/SpawnController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameController.h"
#include "game/core/GamePause.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/SpawnData.h"
#include "game/data/StageCollectionData.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/Player.h"
#include "game/utils/TemplateFactory.h"

namespace game {

using engine::GameObject;
using engine::vec3;

namespace {
const engine::vec4 c_White{1.0f, 1.0f, 1.0f, 1.0f};
const engine::vec4 c_Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* c_Tag = "SpawnController";
}  // namespace

// Fills in just the references that are still empty, so one that is already set wins over the
// container's.
void SpawnController::Inject(engine::Container& container) {
    if (!m_Factory) m_Factory = container.TryResolve<TemplateByPathFactory>();
    if (!m_Player) m_Player = container.TryResolve<Player>();
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

// ---- queries ----

SpawnData* SpawnController::LevelData() {
    // Data that is already set wins over the collection. The stage's own data is kept here after
    // the first lookup, so a later change of the stored stage number doesn't switch the schedule
    // of a running scene.
    if (m_Data) return m_Data;
    if (!m_StageCollection) {
        engine::MissingReference::Report(*this, c_Tag, "m_StageCollection", "nor m_Data: no stage to play");
        return nullptr;
    }
    StageData* stage = m_StageCollection->GetStage(CurrentStageNumber());
    if (!stage || !stage->GetSpawnData()) {
        engine::MissingReference::Report(
            *this, c_Tag, fmt::format("spawn data for stage {} of {}", CurrentStageNumber(), m_StageCollection->Name()),
            "no stage to play");
        return nullptr;
    }
    m_Data = stage->GetSpawnData();
    return m_Data;
}

// Resolves the number through StageNumberInPlay with the same collection as
// GameController::StageNumber, so both mean the same stage. Counted from 0; the analytics calls
// add 1.
int SpawnController::CurrentStageNumber() const {
    return m_CurrentStageNumber ? StageCollectionData::StageNumberInPlay(m_CurrentStageNumber->Value(), m_StageCollection) : 0;
}

// The longest the schedule's waits can take: DoSpawn may cut a wait short when the field stays
// empty, and time spent waiting under the cap isn't included.
float SpawnController::TotalStageTime() {
    SpawnData* data = LevelData();
    if (!data) return 0.0f;
    float total = 0.0f;
    // a wave with no wait adds nothing to the clock, so it adds nothing to the length either
    for (const SpawnInfo& wave : data->SpawnInfos()) total += std::max(0.0f, wave.TimeToSpawn());
    return total;
}

std::vector<EnemyBase*> SpawnController::BossesInGame() const {
    std::vector<EnemyBase*> bosses;
    for (const auto& ref : m_EnemiesInGame)
        if (EnemyBase* enemy = ref.Get(); enemy && enemy->IsBoss()) bosses.push_back(enemy);
    return bosses;
}

std::string SpawnController::FormatTime(float seconds) {
    if (!(seconds > 0.0f)) seconds = 0.0f;  // negatives and NaN read as 0
    // The upper limit keeps the cast to long long in range, even for infinity.
    const double whole = std::floor(std::min(static_cast<double>(seconds), 1e12));
    const auto total = static_cast<long long>(whole);
    // Hours are dropped: 3725 s is 62 minutes and 5 seconds, 62 % 60 is 2, and the text is
    // "02:05".
    return fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60);
}

// ---- lifecycle ----

void SpawnController::Awake() { GamePause::FeedClock(*this, m_GamePaused, c_Tag); }

void SpawnController::Start() {
    m_SpawnFinished = false;
    UnlistAll();

    // The factors go back to 1 at every Start, so what an earlier run left in them doesn't carry
    // over. The two arrays are matched by position.
    FloatVariable* factors[] = {m_GlobalHPBonus, m_GlobalMovementBonus, m_GlobalDamageBonus};
    const char* factorNames[] = {"m_GlobalHPBonus", "m_GlobalMovementBonus", "m_GlobalDamageBonus"};
    for (size_t i = 0; i < 3; ++i)
        if (engine::MissingReference::Check(*this, factors[i], c_Tag, factorNames[i], "waves can't raise it"))
            factors[i]->SetValue(1.0f);

    if (SpawnData* data = LevelData()) {
        if (engine::MissingReference::Check(*this, m_Factory, c_Tag, "m_Factory", "the stage has no scenery"))
            m_Factory->Create(data->EnvironmentTemplateName());  // the scenery is not kept
    }

    if (GameObject* panel = m_CanvasDebug.Get()) panel->SetActive(false);

    if (GameController* controller = m_GameController.Get()) {
        m_GameStartedSubscription = controller->OnGameStarted.Connect(this, &SpawnController::GameStarted);
        m_GameEndedSubscription = controller->OnGamedEndedDelayed.Connect(this, &SpawnController::GameEnded);
    } else {
        engine::MissingReference::Report(*this, c_Tag, "m_GameController", "the schedule never stops");
    }
}

void SpawnController::Update() {
    // With m_UseSpawnTime set, DoSpawn writes the label from its own m_GameTime; writing here too
    // would make the two times overwrite each other.
    if (m_UseSpawnTime) return;
    if (GameController* controller = m_GameController.Get()) ShowTime(controller->RealGameTime());
}

// Clears the listings in enemies that may outlive this spawner.
void SpawnController::OnDestroy() { UnlistAll(); }

void SpawnController::GameStarted() {
    if (GameObject* panel = m_CanvasDebug.Get()) panel->SetActive(true);
}

void SpawnController::GameEnded(bool /*success*/) {
    m_GameEndedSubscription.Reset();
    // wave tasks already launched are left to place the rest of their enemies
    if (SpawnTask.IsRunning()) StopTask(SpawnTask);
    SpawnTask = {};
}

// ---- schedule ----

void SpawnController::StartSpawner() {
    // Two schedules at once would launch the waves twice and both advance m_GameTime and m_Wave.
    if (SpawnTask.IsRunning()) {
        engine::Log::Warning("[SpawnController] {}: the schedule already runs; a second start is ignored",
                             GetGameObject().Name());
        return;
    }
    SpawnTask = StartTask(DoSpawn());
}

// Works in two parts: first the listed waves in order, then the infinity wave repeated until the
// task is stopped. Without spawn data the first part ends at once, the schedule still counts as
// finished, and the task returns.
engine::Task SpawnController::DoSpawn() {
    for (size_t index = 0;; ++index) {
        SpawnData* data = LevelData();
        if (!data || index >= data->SpawnInfos().size()) break;
        // A copy, because the task sleeps many times before it uses the wave again and a reference
        // would depend on the list staying unchanged.
        const SpawnInfo wave = data->SpawnInfos()[index];

        float counter = 0.0f;
        const float duration = wave.TimeToSpawn();
        float timeWithoutEnemies = 0.0f;
        while (counter < duration) {
            // Neither the wave's wait nor m_GameTime advances while the game is paused.
            if (engine::Time::GamePaused()) {
                co_await engine::NextFrame{};
                continue;
            }
            const float dt = engine::Time::GameDeltaTime();
            counter += dt;
            m_GameTime += dt;
            if (m_UseSpawnTime) ShowTime(m_GameTime);
            if (m_EnemiesInGame.empty()) {
                // adds up over the whole wait, enemies in between or not
                timeWithoutEnemies += dt;
                if (timeWithoutEnemies > c_MaxTimeWithoutEnemies) break;  // the wave comes early
            }
            if (m_UseSpawnTime) ColorTimeLabel(false);
            co_await engine::NextFrame{};
        }

        int enemiesToSpawn = wave.TotalEnemies();
        if (enemiesToSpawn > c_MaxEnemys) {
            // it could never fit: let it come once the field is empty, and the cap drops the rest
            engine::Log::Warning("[SpawnController] Wave {} holds {} enemies, more than the cap of {}", index + 1,
                                 enemiesToSpawn, c_MaxEnemys);
            enemiesToSpawn = c_MaxEnemys;
        }
        // Waits for room for the whole wave, not just its first enemy. If the cap were 100, a wave
        // of 30 with 80 in the game would make 110 and wait until 70 or fewer are left.
        while (EnemiesInGameCount() + enemiesToSpawn > c_MaxEnemys) {
            if (m_UseSpawnTime) ColorTimeLabel(true);
            co_await engine::Seconds(c_CapRetryInterval);
        }

        // Counted after the wait for room, so the label shows waves that were launched, not ones
        // still held back.
        ++m_Wave;
        SetLabel(m_WaveCounter, fmt::format("Wave {}", m_Wave));
        LaunchWave(wave);
        AnalyticsHelper::WaveStarted(CurrentStageNumber() + 1, m_Wave);
    }

    // Set before the event, so its handlers already see the schedule as done. From here on
    // GameController takes an enemy's departure as a victory if no boss is in the game.
    m_SpawnFinished = true;
    OnFinishSpawn.Raise();

    int infinityWave = 0;
    for (;;) {
        SpawnData* data = LevelData();
        if (!data) co_return;
        const SpawnInfo wave = data->InfinityWave();
        // 0 means the stage has none; a negative period would repeat without ever waiting
        if (!(wave.TimeToSpawn() > 0.0f)) co_return;

        if (m_UseSpawnTime) ColorTimeLabel(false);
        // Game time, so a pause holds this wait as it holds the waits above.
        co_await engine::GameSeconds(wave.TimeToSpawn());

        // Limited to the cap, or the loop below could never end for a larger wave.
        const int enemiesToSpawn = std::min(wave.TotalEnemies(), c_MaxEnemys);
        while (EnemiesInGameCount() + enemiesToSpawn > c_MaxEnemys) {
            if (m_UseSpawnTime) ColorTimeLabel(true);
            co_await engine::Seconds(c_CapRetryInterval);
        }

        ++infinityWave;
        LaunchWave(wave);
        AnalyticsHelper::WaveInfinityStarted(CurrentStageNumber() + 1, infinityWave);
    }
}

void SpawnController::LaunchWave(const SpawnInfo& wave) {
    // Runs as a task of its own, so the schedule goes on to the next wait while these enemies are
    // still being placed. The bonuses are applied once at launch and don't wait for the placing to
    // end.
    StartTask(SpawnEnemies(wave.EnemiesToSpawn()));
    for (const BonusInfo& bonus : wave.BonusInfos()) bonus.Apply();
}

// The list is taken by value so that the task owns it: LaunchWave returns, and its wave may be
// gone, long before the last enemy is placed.
engine::Task SpawnController::SpawnEnemies(std::vector<EnemyInfo> enemiesToSpawn) {
    for (const EnemyInfo& entry : enemiesToSpawn) {
        int spawnCount = entry.Quantity();
        if (spawnCount <= 0) continue;
        EnemyBase* enemyBase = entry.TemplateAs<EnemyBase>();
        if (!enemyBase) {
            engine::Log::Error("[SpawnController] No enemy template with an EnemyBase at \"{}\"; {} enemies skipped",
                               entry.Name(), spawnCount);
            continue;
        }
        while (spawnCount > 0) {
            SpawnEnemy(enemyBase, false);
            // Counts down even when SpawnEnemy returned null, so an enemy refused at the cap is
            // dropped and not tried again.
            --spawnCount;
            co_await engine::Seconds(c_SpawnInterval);
        }
    }
}

// ---- placement ----

vec3 SpawnController::GetWorldPointFromDistanceToPlayer(float distance, bool inFront) const {
    Player* player = m_Player.Get();
    const vec3 p = player ? player->GetTransform().Position() : vec3(0.0f);
    engine::Random& random = engine::Random::Global();
    if (inFront) {
        // A point ahead of the player, scattered by the random offset. With the player at the
        // origin facing (0, 0, 1), a distance of 20, a maximum offset of 5 and a random x of 0.4
        // and z of -0.2, the result is (2, 0, 19).
        const vec3 f = player ? player->GetTransform().Forward() : engine::math::Forward;
        const vec3 s = random.InsideUnitSphere();
        return {p.x + f.x * distance + s.x * m_PlayerFrontOffsetMax, 0.0f,
                p.z + f.z * distance + s.z * m_PlayerFrontOffsetMax};
    }
    engine::vec2 c = random.InsideUnitCircle();
    const float length = glm::length(c);
    // Stretched to length 1 so the point lies on the circle itself, not inside it: (0.3, 0.4) has
    // length 0.5 and becomes (0.6, 0.8), which at distance 10 is 6 and 8 away. A length near 0
    // gives no direction to divide out, so a fixed one is used.
    c = length > 1e-6f ? c / length : engine::vec2(0.0f, 1.0f);
    return {p.x + c.x * distance, p.y, p.z + c.y * distance};
}

// Picks the place, then leaves the rest to the overload below. A player who is slow, or has no
// Rigidbody, gets enemies from the circle around them.
EnemyBase* SpawnController::SpawnEnemy(EnemyBase* enemyBase, bool force) {
    Player* player = m_Player.Get();
    if (!player) engine::MissingReference::Report(*this, c_Tag, "m_Player", "enemies come around the world origin");
    bool inFront = false;
    if (player) {
        auto* body = player->GetComponent<engine::Rigidbody>();
        const float speed = body ? glm::length(body->Velocity()) : 0.0f;
        if (speed > c_MinSpeedToSpawnInFront) {
            const int r = engine::Random::Global().Range(0, 100);
            // The chance is a percentage: at 30, rolls of 0 to 29 put the enemy in front, and at 0
            // no roll does.
            inFront = m_ChanceToSpawnInFrontOfPlayer > static_cast<float>(r);
        }
    }
    return SpawnEnemy(enemyBase, GetWorldPointFromDistanceToPlayer(m_FixedSpawnDistance, inFront), force);
}

EnemyBase* SpawnController::SpawnEnemy(EnemyBase* enemyBase, vec3 position, bool force) {
    if (!enemyBase) {
        engine::Log::Error("Prefab is null, can't instantiate");
        return nullptr;
    }
    // A forced spawn skips the cap. SpawnEnemies doesn't force, so the cap is tested again for
    // every enemy of a wave, as the field can fill up while the wave is being placed.
    if (!force && EnemiesInGameCount() >= c_MaxEnemys) {
        if (m_Debug)
            engine::Log::Warning("Didn't spawned {0} because enemies spawned already reached its limit ({1})",
                                 enemyBase->GetGameObject().Name(), c_MaxEnemys);
        return nullptr;
    }

    TemplateByPathFactory* factory = m_Factory.Get();
    if (!factory) engine::MissingReference::Report(*this, c_Tag, "m_Factory", "enemies are plain copies");
    GameObject* instance = nullptr;
    if (factory) {
        // The creator holds a Ref and looks the factory up when it is called, so it returns null
        // if the factory is gone by then.
        engine::Ref<TemplateByPathFactory> factoryRef(factory);
        instance = enemyBase->GetFromPool([factoryRef](GameObject& templateObject) -> GameObject* {
            TemplateByPathFactory* f = factoryRef.Get();
            if (!f) return nullptr;
            // the template's own resource path; its name is the path's last part
            const engine::TemplateEntry* entry = templateObject.SourceTemplate();
            return f->Create(entry ? std::string_view(entry->path) : std::string_view(templateObject.Name()));
        });
    } else {
        instance = enemyBase->GetFromPool();
    }
    if (!instance) return nullptr;

    // Enemies stand at height 0 whatever height was asked for. The position is set before the
    // enemy is announced, so handlers find it in place.
    instance->GetTransform().SetPosition(vec3(position.x, 0.0f, position.z));

    EnemyBase* enemy = instance->GetComponent<EnemyBase>();
    if (!enemy) {
        engine::Log::Error("[SpawnController] {} carries no EnemyBase; put back", instance->Name());
        ObjectPoolingSystem::Put(instance);
        return nullptr;
    }
    // Listed before the event, so handlers that ask for the count already have this enemy in it.
    List(enemy);
    OnAnyEnemySpawned.Raise(enemy);
    if (m_Debug) engine::Log::Info("[SpawnController] Add. Enemy Count: {0}", m_EnemiesInGame.size());
    return enemy;
}

void SpawnController::List(EnemyBase* enemy) {
    // an enemy leaves the list whenever it goes, so one that comes (again) is never in it
    if (enemy->m_Listing.spawner.GetEvenIfDestroying() == this) return;
    // An enemy has room for one listing, so the old spawner must drop it before the new one is
    // written.
    if (SpawnController* other = enemy->m_Listing.spawner.GetEvenIfDestroying()) other->Unlist(enemy);
    enemy->m_Listing.spawner = this;
    // The size before the append is the index the enemy is about to get. Both vectors grow by one
    // below, which keeps an enemy and its death subscription at the same index.
    enemy->m_Listing.index = m_EnemiesInGame.size();
    // IsBoss is remembered as it was at listing, so Unlist takes off exactly what was added here
    // even if the answer changes later.
    enemy->m_Listing.boss = enemy->IsBoss();
    if (enemy->m_Listing.boss) ++m_BossesInGame;
    m_EnemiesInGame.emplace_back(enemy);
    m_EnemyDeaths.push_back(enemy->OnDead.Connect(this, &SpawnController::EnemyDied));
}

// Removes in constant time by moving the last entry into the gap, so the list keeps no order.
// Removing index 1 of 5 moves entry 4 to index 1, sets that enemy's stored index to 1 and drops
// the tail. Does nothing for an enemy this spawner doesn't list.
void SpawnController::Unlist(EnemyBase* enemy) {
    if (enemy->m_Listing.spawner.GetEvenIfDestroying() != this) return;
    const size_t index = enemy->m_Listing.index;
    // Can't wrap below zero: an enemy that names this spawner is in the list, so the list isn't
    // empty.
    const size_t last = m_EnemiesInGame.size() - 1;
    if (enemy->m_Listing.boss) --m_BossesInGame;
    enemy->m_Listing = {};
    if (index != last) {
        m_EnemiesInGame[index] = m_EnemiesInGame[last];
        m_EnemyDeaths[index] = std::move(m_EnemyDeaths[last]);
        // Without this the moved enemy would keep its old index, and its own removal would later
        // hit the wrong entry or run past the end.
        if (EnemyBase* moved = m_EnemiesInGame[index].GetEvenIfDestroying()) moved->m_Listing.index = index;
    } else {
        m_EnemyDeaths[index].Reset();
    }
    m_EnemiesInGame.pop_back();
    m_EnemyDeaths.pop_back();
}

void SpawnController::UnlistAll() {
    // Done before the clear, while the enemies can still be reached. One left naming this spawner
    // would be turned away by List when it comes again.
    for (const auto& ref : m_EnemiesInGame)
        if (EnemyBase* enemy = ref.GetEvenIfDestroying()) enemy->m_Listing = {};
    m_EnemiesInGame.clear();
    m_BossesInGame = 0;
    m_EnemyDeaths.clear();
}

// For an enemy that goes without OnDead. If EnemyDied has already unlisted it, the check ends the
// call, so one departure isn't announced twice.
void SpawnController::EnemyLeft(EnemyBase* enemy) {
    if (enemy->m_Listing.spawner.GetEvenIfDestroying() != this) return;
    Unlist(enemy);
    // a scene going away takes the spawner with it: nobody is left to tell
    if (!IsDestroyed()) AnnounceDeparture(enemy);
}

void SpawnController::EnemyDied(EnemyBase* enemy) {
    Unlist(enemy);
    // An enemy that died without being killed is unlisted and announced but not counted. Fire
    // trails have their own counter, apart from the other kills.
    if (enemy->WasKilled()) {
        if (dynamic_cast<EnemyFireTrail*>(enemy)) {
            ++m_FireKillCount;
            SetLabel(m_FireKillCounter, std::to_string(m_FireKillCount));
        } else {
            ++m_KillCount;
            SetLabel(m_KillCounter, std::to_string(m_KillCount));
        }
    }

    AnnounceDeparture(enemy);
}

void SpawnController::AnnounceDeparture(EnemyBase* enemy) {
    // the run controller decides victory in here, with the enemy already out of the list
    OnAnyEnemyDied.Raise(enemy);
    // Looks at the list again after the handlers have run, so an enemy one of them spawned keeps
    // this event from being raised.
    if (m_EnemiesInGame.empty()) OnEnemiesEnded.Raise();
    if (m_Debug) engine::Log::Info("[SpawnController] Died. Enemy Count: {0}", m_EnemiesInGame.size());
}

// ---- labels ----

void SpawnController::SetLabel(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(std::move(text));
}

void SpawnController::ShowTime(float seconds) { SetLabel(m_TimeCounter, FormatTime(seconds)); }

// Red while a wave is held back by the cap, white while the schedule is waiting normally.
void SpawnController::ColorTimeLabel(bool waitingUnderCap) {
    if (engine::TextLabel* label = m_TimeCounter.Get()) label->SetColor(waitingUnderCap ? c_Red : c_White);
}

}  // namespace game
