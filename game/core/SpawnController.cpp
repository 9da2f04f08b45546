#include "game/core/SpawnController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameController.h"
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
}  // namespace

void SpawnController::Inject(engine::Container& container) {
    if (!m_Factory) m_Factory = container.TryResolve<TemplateByPathFactory>();
    if (!m_Player) m_Player = container.TryResolve<Player>();
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

// ---- queries ----

SpawnData* SpawnController::LevelData() {
    if (m_Data) return m_Data;
    if (!m_StageCollection) {
        if (!m_ReportedData) {
            engine::Log::Error("[SpawnController] {}: neither m_Data nor m_StageCollection is set; no stage to play",
                               GetGameObject().Name());
            m_ReportedData = true;
        }
        return nullptr;
    }
    StageData* stage = m_StageCollection->GetStage(CurrentStageNumber());
    if (!stage || !stage->GetSpawnData()) {
        if (!m_ReportedData) {
            engine::Log::Error("[SpawnController] {}: stage {} of {} has no spawn data", GetGameObject().Name(),
                               CurrentStageNumber(), m_StageCollection->Name());
            m_ReportedData = true;
        }
        return nullptr;
    }
    m_Data = stage->GetSpawnData();
    return m_Data;
}

int SpawnController::CurrentStageNumber() const {
    return m_CurrentStageNumber ? StageCollectionData::StageNumberInPlay(m_CurrentStageNumber->Value(), m_StageCollection) : 0;
}

float SpawnController::TotalStageTime() {
    SpawnData* data = LevelData();
    if (!data) return 0.0f;
    float total = 0.0f;
    // a wave with no wait adds nothing to the clock, so it adds nothing to the length either
    for (const SpawnInfo& wave : data->SpawnInfos()) total += std::max(0.0f, wave.TimeToSpawn());
    return total;
}

int SpawnController::BossesInGameCount() const {
    int count = 0;
    for (const auto& ref : m_EnemiesInGame)
        if (EnemyBase* enemy = ref.Get(); enemy && enemy->IsBoss()) ++count;
    return count;
}

std::vector<EnemyBase*> SpawnController::BossesInGame() const {
    std::vector<EnemyBase*> bosses;
    for (const auto& ref : m_EnemiesInGame)
        if (EnemyBase* enemy = ref.Get(); enemy && enemy->IsBoss()) bosses.push_back(enemy);
    return bosses;
}

std::string SpawnController::FormatTime(float seconds) {
    if (!(seconds > 0.0f)) seconds = 0.0f;  // negatives and NaN read as 0
    const double whole = std::floor(std::min(static_cast<double>(seconds), 1e12));
    const auto total = static_cast<long long>(whole);
    return fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60);
}

// ---- lifecycle ----

void SpawnController::Start() {
    m_SpawnFinished = false;
    m_EnemiesInGame.clear();

    FloatVariable* factors[] = {m_GlobalHPBonus, m_GlobalMovementBonus, m_GlobalDamageBonus};
    const char* factorNames[] = {"m_GlobalHPBonus", "m_GlobalMovementBonus", "m_GlobalDamageBonus"};
    for (size_t i = 0; i < 3; ++i) {
        if (factors[i])
            factors[i]->SetValue(1.0f);
        else
            engine::Log::Error("[SpawnController] {}: {} is not set", GetGameObject().Name(), factorNames[i]);
    }

    if (SpawnData* data = LevelData()) {
        if (TemplateByPathFactory* factory = m_Factory.Get())
            factory->Create(data->EnvironmentTemplateName());  // the scenery is not kept
        else
            engine::Log::Error("[SpawnController] {}: m_Factory is not set; the stage has no scenery",
                               GetGameObject().Name());
    }

    if (GameObject* panel = m_CanvasDebug.Get()) panel->SetActive(false);

    if (GameController* controller = m_GameController.Get()) {
        controller->OnGameStarted.Subscribe(this, &SpawnController::GameStarted);
        controller->OnGamedEndedDelayed.Subscribe(this, &SpawnController::GameEnded);
        m_SubscribedController = controller;
    } else {
        engine::Log::Error("[SpawnController] {}: m_GameController is not set", GetGameObject().Name());
    }
}

void SpawnController::Update() {
    if (m_UseSpawnTime) return;
    if (GameController* controller = m_GameController.Get()) ShowTime(controller->RealGameTime());
}

void SpawnController::OnDestroy() {
    if (GameController* controller = m_SubscribedController.GetEvenIfDestroying()) {
        controller->OnGameStarted.Unsubscribe(this, &SpawnController::GameStarted);
        controller->OnGamedEndedDelayed.Unsubscribe(this, &SpawnController::GameEnded);
    }
    m_SubscribedController.Reset();
    UnsubscribeFromAll();
}

void SpawnController::UnsubscribeFromAll() {
    for (const auto& ref : m_EnemiesInGame)
        if (EnemyBase* enemy = ref.GetEvenIfDestroying()) enemy->OnDead.Unsubscribe(this, &SpawnController::EnemyDied);
    m_EnemiesInGame.clear();
}

void SpawnController::GameStarted() {
    if (GameObject* panel = m_CanvasDebug.Get()) panel->SetActive(true);
}

void SpawnController::GameEnded(bool /*success*/) {
    if (GameController* controller = m_SubscribedController.GetEvenIfDestroying())
        controller->OnGamedEndedDelayed.Unsubscribe(this, &SpawnController::GameEnded);
    // wave tasks already launched are left to place the rest of their enemies
    if (SpawnTask.IsRunning()) StopTask(SpawnTask);
    SpawnTask = {};
}

// ---- schedule ----

void SpawnController::StartSpawner() {
    if (SpawnTask.IsRunning()) {
        engine::Log::Warning("[SpawnController] {}: the schedule already runs; a second start is ignored",
                             GetGameObject().Name());
        return;
    }
    SpawnTask = StartTask(DoSpawn());
}

bool SpawnController::IsPaused() const { return m_GamePaused && m_GamePaused->Value(); }

engine::Task SpawnController::DoSpawn() {
    if (!m_GamePaused)
        engine::Log::Error("[SpawnController] {}: m_GamePaused is not set; the schedule never pauses",
                           GetGameObject().Name());

    for (size_t index = 0;; ++index) {
        SpawnData* data = LevelData();
        if (!data || index >= data->SpawnInfos().size()) break;
        const SpawnInfo wave = data->SpawnInfos()[index];

        float counter = 0.0f;
        const float duration = wave.TimeToSpawn();
        float timeWithoutEnemies = 0.0f;
        while (counter < duration) {
            if (IsPaused()) {
                co_await engine::NextFrame{};
                continue;
            }
            const float dt = engine::Time::FrameDuration();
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
        while (EnemiesInGameCount() + enemiesToSpawn > c_MaxEnemys) {
            if (m_UseSpawnTime) ColorTimeLabel(true);
            co_await engine::Seconds(c_CapRetryInterval);
        }

        ++m_Wave;
        SetLabel(m_WaveCounter, fmt::format("Wave {}", m_Wave));
        LaunchWave(wave);
        AnalyticsHelper::WaveStarted(CurrentStageNumber() + 1, m_Wave);
    }

    m_SpawnFinished = true;
    OnFinishSpawn.Raise();

    int infinityWave = 0;
    for (;;) {
        SpawnData* data = LevelData();
        if (!data) co_return;
        const SpawnInfo wave = data->InfinityWave();
        // 0 means the stage has none; a negative period would repeat without ever waiting
        if (!(wave.TimeToSpawn() > 0.0f)) co_return;

        float counter = 0.0f;
        while (counter < wave.TimeToSpawn()) {
            if (!IsPaused()) {
                counter += engine::Time::FrameDuration();
                if (m_UseSpawnTime) ColorTimeLabel(false);
            }
            co_await engine::NextFrame{};
        }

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
    StartTask(SpawnEnemies(wave.EnemiesToSpawn()));
    for (const BonusInfo& bonus : wave.BonusInfos()) bonus.Apply();
}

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
        const vec3 f = player ? player->GetTransform().Forward() : engine::math::Forward;
        const vec3 s = random.InsideUnitSphere();
        return {p.x + f.x * distance + s.x * m_PlayerFrontOffsetMax, 0.0f,
                p.z + f.z * distance + s.z * m_PlayerFrontOffsetMax};
    }
    engine::vec2 c = random.InsideUnitCircle();
    const float length = glm::length(c);
    c = length > 1e-6f ? c / length : engine::vec2(0.0f, 1.0f);
    return {p.x + c.x * distance, p.y, p.z + c.y * distance};
}

EnemyBase* SpawnController::SpawnEnemy(EnemyBase* enemyBase, bool force) {
    Player* player = m_Player.Get();
    if (!player && !m_ReportedPlayer) {
        engine::Log::Error("[SpawnController] {}: m_Player is not set; enemies come around the world origin",
                           GetGameObject().Name());
        m_ReportedPlayer = true;
    }
    bool inFront = false;
    if (player) {
        auto* body = player->GetComponent<engine::Rigidbody>();
        const float speed = body ? glm::length(body->Velocity()) : 0.0f;
        if (speed > c_MinSpeedToSpawnInFront) {
            const int r = engine::Random::Global().Range(0, 100);
            inFront = m_ChanceToSpawnInFrontOfPlayer > static_cast<float>(r);
        }
    }
    return SpawnEnemy(enemyBase, GetWorldPointFromDistanceToPlayer(m_FixedSpawnDistance, inFront), force);
}

void SpawnController::DropVanishedEnemies() {
    // an enemy destroyed outright never reports its death; it must not hold a place under the cap
    std::erase_if(m_EnemiesInGame, [](const engine::Ref<EnemyBase>& ref) { return !ref.GetEvenIfDestroying(); });
}

EnemyBase* SpawnController::SpawnEnemy(EnemyBase* enemyBase, vec3 position, bool force) {
    if (!enemyBase) {
        engine::Log::Error("Prefab is null, can't instantiate");
        return nullptr;
    }
    DropVanishedEnemies();
    if (!force && EnemiesInGameCount() >= c_MaxEnemys) {
        if (m_Debug)
            engine::Log::Warning("Didn't spawned {0} because enemies spawned already reached its limit ({1})",
                                 enemyBase->GetGameObject().Name(), c_MaxEnemys);
        return nullptr;
    }

    TemplateByPathFactory* factory = m_Factory.Get();
    if (!factory && !m_ReportedFactory) {
        engine::Log::Error("[SpawnController] {}: m_Factory is not set; enemies are plain copies",
                           GetGameObject().Name());
        m_ReportedFactory = true;
    }
    GameObject* instance = nullptr;
    if (factory) {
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

    instance->GetTransform().SetPosition(vec3(position.x, 0.0f, position.z));

    EnemyBase* enemy = instance->GetComponent<EnemyBase>();
    if (!enemy) {
        engine::Log::Error("[SpawnController] {} carries no EnemyBase; put back", instance->Name());
        ObjectPoolingSystem::Put(instance);
        return nullptr;
    }
    // an instance put back without reporting its death may come again: keep one entry for it
    const bool listed = std::any_of(m_EnemiesInGame.begin(), m_EnemiesInGame.end(),
                                    [enemy](const engine::Ref<EnemyBase>& ref) { return ref.GetEvenIfDestroying() == enemy; });
    if (!listed) {
        enemy->OnDead.Subscribe(this, &SpawnController::EnemyDied);
        m_EnemiesInGame.emplace_back(enemy);
    }
    OnAnyEnemySpawned.Raise(enemy);
    if (m_Debug) engine::Log::Info("[SpawnController] Add. Enemy Count: {0}", m_EnemiesInGame.size());
    return enemy;
}

void SpawnController::EnemyDied(EnemyBase* enemy) {
    enemy->OnDead.Unsubscribe(this, &SpawnController::EnemyDied);
    auto it = std::find_if(m_EnemiesInGame.begin(), m_EnemiesInGame.end(),
                           [enemy](const engine::Ref<EnemyBase>& ref) { return ref.GetEvenIfDestroying() == enemy; });
    if (it != m_EnemiesInGame.end()) m_EnemiesInGame.erase(it);

    if (enemy->WasKilled()) {
        if (dynamic_cast<EnemyFireTrail*>(enemy)) {
            ++m_FireKillCount;
            SetLabel(m_FireKillCounter, std::to_string(m_FireKillCount));
        } else {
            ++m_KillCount;
            SetLabel(m_KillCounter, std::to_string(m_KillCount));
        }
    }

    // the run controller decides victory in here, with the enemy already out of the list
    OnAnyEnemyDied.Raise(enemy);
    if (m_EnemiesInGame.empty()) OnEnemiesEnded.Raise();
    if (m_Debug) engine::Log::Info("[SpawnController] Died. Enemy Count: {0}", m_EnemiesInGame.size());
}

// ---- labels ----

void SpawnController::SetLabel(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(std::move(text));
}

void SpawnController::ShowTime(float seconds) { SetLabel(m_TimeCounter, FormatTime(seconds)); }

void SpawnController::ColorTimeLabel(bool waitingUnderCap) {
    if (engine::TextLabel* label = m_TimeCounter.Get()) label->SetColor(waitingUnderCap ? c_Red : c_White);
}

}  // namespace game
