/*
 * Follows one run through the game's events and condenses it into a RunSummary. The constructor
 * finds the controllers and connects the handlers; these keep what can't be asked for later, such
 * as the coins at the start, the level-up times, the choices and the damage. Read joins that with
 * the live counts of the spawner, the upgrades and the buildings. The delayed end stores such a
 * reading in m_Final, and Summary falls back on it once the scene has been replaced.
 */
#include "content/RunRecorder.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/weapons/WeaponDamageTally.h"

namespace content {

const char* RunSummary::ToString(Result result) {
    switch (result) {
        case Result::Victory: return "victory";
        case Result::Defeat: return "defeat";
        case Result::Unfinished: return "unfinished";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "unfinished";
}

// A linear search by exact, case-sensitive match. The result is a copy, so it doesn't depend on
// the lifetime of the view passed in.
std::string RunSummary::WeaponName(std::string_view assetName) {
    static constexpr std::pair<std::string_view, std::string_view> c_Names[] = {
        {"UpgradeWeaponWaterHose", "hose"}, {"UpgradeWeaponSprinkler", "sprinkler"},
        {"UpgradeWeaponNitrogenBomb", "bomb"}, {"UpgradeWeaponTsunami", "wave"},
        {"UpgradeWeaponOceanFairy", "fairy"}, {"UpgradeWeaponBubble", "shield"},
    };
    for (const auto& [asset, name] : c_Names)
        if (asset == assetName) return std::string(name);
    return std::string(assetName);
}

std::string RunSummary::ToLine() const {
    std::string line = fmt::format(
        "stage={} result={} time={:.2f}s waves={} kills={} fire_kills={} coins={:g} enemies={} patches={} level={} damage={:.0f}",
        stage, ToString(result), runTime, waves, kills, fireKills, coinsGained, enemiesInGame, firePatches, level, damage);
    line += fmt::format(" rescued={} buildings={}/{}", rescued, buildingsRescued, buildings);
    line += " weapons=";
    // The comma goes before each entry except the first. A hose at level 4 with 5120.3 damage and
    // a sprinkler at level 2 with 830 give "hose:4/5120,sprinkler:2/830"; with no weapons the line
    // ends in "weapons=".
    for (size_t i = 0; i < weapons.size(); ++i)
        line += fmt::format("{}{}:{}/{:.0f}", i ? "," : "", weapons[i].name, weapons[i].level, weapons[i].damage);
    return line;
}

// The parts are looked up separately and each may be absent. Without a spawner no spawned enemy is
// watched, and without a controller the recorder is not attached and its result stays unfinished.
// The handlers capture this, which is why the class can't be copied.
RunRecorder::RunRecorder(engine::Scene& scene) : m_Scene(&scene), m_SceneLoad(engine::Engine::Get().ScenesLoaded()) {
    engine::Container& container = scene.GetContainer();
    m_Controller = container.TryResolve<game::GameController>();
    m_Spawner = container.TryResolve<game::SpawnController>();
    const std::vector<game::PlayerExperience*> experience = scene.FindComponents<game::PlayerExperience>();
    if (!experience.empty()) m_Experience = experience.front();
    m_Upgrades = container.TryResolve<game::UpgradeController>();
    m_Tally = container.TryResolve<game::WeaponDamageTally>();
    if (game::SpawnController* spawner = m_Spawner.Get())
        m_SpawnedSubscription = spawner->OnAnyEnemySpawned.Connect([this](game::EnemyBase* enemy) { WatchDamage(enemy); });
    // Levels gained after the first end are left out. One gained before the start is stored with
    // time 0, as RunClock gives 0 until then.
    if (game::PlayerExperience* experience = m_Experience.Get())
        m_LevelUpSubscription = experience->OnLevelUp.Connect([this] {
            if (!m_Ended) m_LevelUpTimes.push_back(RunClock());
        });
    game::GameController* controller = m_Controller.Get();
    if (!controller) return;
    // Only the first start counts; a second would move the coin baseline and connect the building
    // fires and the choice screen again.
    m_StartedId = controller->OnGameStarted.Subscribe([this] {
        if (m_Started) return;
        m_Started = true;
        // The wallet holds coins from earlier runs too, so the gain is measured from here: 40 at
        // the start and 54 now make 14.
        m_CoinsAtStart = game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN);
        RunStarted();
    });
    m_EndedId = controller->OnGameEnded.Subscribe([this](bool success) {
        // the first end decides; a later one (an enemy leaving after the end) does not
        if (m_Ended) return;
        m_Ended = true;
        m_Success = success;
        m_EndTime = engine::Engine::Get().Time();
        // The clock is frozen at the first end, so later readings don't let the run time grow. An
        // end that comes before any start gives 0.
        if (game::GameController* c = m_Controller.Get()) m_RunTimeAtEnd = m_Started ? c->RealGameTime() : 0.0f;
    });
    m_DelayedId = controller->OnGamedEndedDelayed.Subscribe([this](bool success) {
        if (m_EndedDelayed) return;
        m_EndedDelayed = true;
        m_DelayedSuccess = success;
        m_DelayedEndTime = engine::Engine::Get().Time();
        // Taken while the scene is still there, because the buildings, the spawner and the
        // upgrades can't be read after the reload. It also fixes the coin gain before the next
        // menu spends from the same wallet.
        m_Final = Read();
    });
}

// Called once, from the first start event. Besides the fires it connects to the upgrade screen,
// which is reached through the upgrade controller; if either is absent, no choices are recorded.
void RunRecorder::RunStarted() {
    // the buildings come with the scenery, which is there once the run starts; their fires are
    // never placed by the spawner, yet the weapons' tally counts the hits they take
    m_Scene->ForEachComponent<game::EnemyBuildingFire>([this](game::EnemyBuildingFire& fire) { WatchDamage(&fire); });
    game::UpgradeController* upgrades = m_Upgrades.Get();
    game::UpgradeUI* screen = upgrades ? upgrades->m_UpgradeUI.Get() : nullptr;
    if (!screen) return;
    // The handler keeps a Ref and looks the screen up again at each pick, so a screen that has
    // gone leaves the offered list empty instead of being read through a stale pointer.
    engine::Ref<game::UpgradeUI> screenRef(screen);
    // the pick is announced before the screen hides, so the cards shown are still there
    m_ChoiceSubscription = screen->OnUpgradedSelected.Connect([this, screenRef](game::UpgradeDataBase* picked) {
        RunSummary::Choice choice;
        choice.time = RunClock();
        if (const game::UpgradeUI* shown = screenRef.Get())
            for (const auto& card : shown->ActiveUpgrades)
                if (const game::UpgradeItemUI* item = card.Get(); item && item->Data()) choice.offered.push_back(item->Data()->Name());
        // A null pick still makes an entry, with its picked name left empty.
        if (picked) choice.picked = picked->Name();
        m_Choices.push_back(std::move(choice));
    });
}

float RunRecorder::RunClock() const {
    const game::GameController* controller = m_Controller.Get();
    return m_Started && controller ? controller->RealGameTime() : 0.0f;
}

void RunRecorder::WatchDamage(game::EnemyBase* enemy) {
    if (!enemy) return;
    // Slot in the upper 32 bits, generation in the lower: slot 3 with generation 2 becomes 3 *
    // 4294967296 + 2 = 12884901890. A new object in a reused slot has another generation and so
    // gets its own subscription.
    const uint64_t key = (static_cast<uint64_t>(enemy->SlotIndex()) << 32) | enemy->Generation();
    // A pooled enemy is announced again at each placement; one handler per object keeps each hit
    // from being counted twice.
    if (m_DamageSubscriptions.count(key)) return;
    m_DamageSubscriptions.emplace(key, enemy->OnTakeDamage.Connect([this](game::EnemyBase* hit) {
        // Summed in double and narrowed only in Read, so that small hits are not lost against a
        // large total.
        if (hit) m_Damage += hit->LastDamageTaken();
    }));
}

bool RunRecorder::Attached() const { return m_Controller.Get() != nullptr; }

// The three controller events were joined by id and must be left by hand, or their handlers would
// call into a destroyed recorder. The controller is fetched even while it is being destroyed,
// since its events can still be there then.
RunRecorder::~RunRecorder() {
    if (game::GameController* controller = m_Controller.GetEvenIfDestroying()) {
        controller->OnGameStarted.Unsubscribe(m_StartedId);
        controller->OnGameEnded.Unsubscribe(m_EndedId);
        controller->OnGamedEndedDelayed.Unsubscribe(m_DelayedId);
    }
}

engine::Scene* RunRecorder::LiveScene() const {
    const engine::Engine& engine = engine::Engine::Get();
    // The pointer alone isn't enough: a new scene may be allocated at the address of the freed
    // one. The load count tells them apart, and m_Scene is not dereferenced in this check.
    return engine.ScenesLoaded() == m_SceneLoad && engine.ActiveScene() == m_Scene ? m_Scene : nullptr;
}

// While the scene lives this is a fresh reading, even after the end, so the counts may still move;
// only the result and the run time are fixed by then.
RunSummary RunRecorder::Summary() const {
    if (LiveScene()) return Read();
    return m_Final;
}

RunSummary RunRecorder::Read() const {
    RunSummary summary;
    game::GameController* controller = m_Controller.Get();
    game::SpawnController* spawner = m_Spawner.Get();
    // The controller counts stages from 0, so its stage 0 is reported as 1.
    if (controller) summary.stage = controller->StageNumber() + 1;
    if (m_Ended)
        summary.result = m_Success ? RunSummary::Result::Victory : RunSummary::Result::Defeat;
    if (m_Ended)
        summary.runTime = m_RunTimeAtEnd;
    else if (m_Started && controller)
        summary.runTime = controller->RealGameTime();
    if (spawner) {
        summary.waves = spawner->Wave();
        summary.kills = spawner->KillCount();
        summary.fireKills = spawner->FireKillCount();
        summary.enemiesInGame = spawner->EnemiesInGameCount();
        // A reference whose enemy has gone gives null, which the cast passes on as null, so it
        // isn't counted as a patch.
        for (const auto& ref : spawner->EnemiesInGame())
            if (dynamic_cast<game::EnemyFireTrail*>(ref.Get())) ++summary.firePatches;
    }
    if (const game::PlayerExperience* experience = m_Experience.Get()) summary.level = experience->CurrentLevel();
    summary.damage = static_cast<float>(m_Damage);
    // Civilians count only for rescued buildings: with one of 2 civilians rescued and another
    // still burning, the line reads "rescued=2 buildings=1/2".
    if (engine::Scene* scene = LiveScene()) scene->ForEachComponent<game::EnemyBuilding>([&summary](game::EnemyBuilding& building) {
        ++summary.buildings;
        if (!building.IsRescued()) return;
        ++summary.buildingsRescued;
        summary.rescued += building.CivilianAmount();
    });
    if (const game::UpgradeController* upgrades = m_Upgrades.Get()) {
        const game::WeaponDamageTally* tally = m_Tally.Get();
        for (const game::UpgradeDataBase* weapon : upgrades->WeaponUpgrades()) {
            // Level 0 means the weapon has not been taken in this run, so it is left out.
            if (!weapon || weapon->Level() <= 0) continue;
            RunSummary::Weapon entry;
            entry.name = RunSummary::WeaponName(weapon->Name());
            entry.level = weapon->Level();
            if (tally) {
                entry.damage = static_cast<float>(tally->DamageOf(weapon));
                entry.kills = tally->KillsOf(weapon);
            }
            summary.weapons.push_back(std::move(entry));
        }
    }
    summary.levelUpTimes = m_LevelUpTimes;
    summary.choices = m_Choices;
    // Before the start there is no baseline, and the whole wallet would pass for the gain. Coins
    // spent since the start lower the number.
    if (m_Started) summary.coinsGained = game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN) - m_CoinsAtStart;
    return summary;
}

}  // namespace content
