/*
 * Turns the stage, experience and upgrade files into linked assets in the registry. Load works in
 * two phases: the readers first collect the problems of all three files, and assets are made only
 * when there are none. The shared variables come first, because the bonuses of the waves point at
 * them; stages, the experience table and the upgrades follow, each filling its part of GameData.
 * CheckTemplates is a separate pass over the finished stages, as it also needs the resources.
 */
#include "game/data/GameDataLoader.h"

#include <fmt/format.h>

#include <set>

#include "game/data/BoolVariable.h"
#include "game/data/ExperienceFile.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameAssetNames.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/JsonReader.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StagesFile.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradesFile.h"

namespace game {

namespace {

// Added to a stage's name for its spawn data; CheckNames and MakeStages must build the same name
// from it.
constexpr const char* c_SpawnDataSuffix = "_SpawnData";

// Stored-settings keys that belong to others; a permanent upgrade keeps its level under its own
// name, so a name like these would share a saved value with them.
bool IsForeignSettingsKey(const std::string& name) {
    // The first key must match whole, while the other two are prefixes that rule out every name
    // beginning with them.
    return name == "HAS_REVIEWED_KEY" || name.starts_with("Wallet.") || name.starts_with("ATTEMPTS_KEY_LEVEL");
}

// Every asset the files would make gets a name of its own; a clash would replace one asset by another.
class NameBook {
public:
    // These names are taken from the start, so a stage or upgrade in a file cannot be called
    // GlobalHPBonus, for example.
    NameBook() {
        for (const char* name : {GameAssetNames::c_GamePaused, GameAssetNames::c_PlayerExperience, GameAssetNames::c_GlobalHPBonus,
                                 GameAssetNames::c_GlobalMovementBonus, GameAssetNames::c_GlobalDamageBonus,
                                 GameAssetNames::c_CurrentStageNumber, GameAssetNames::c_TotalAttempts,
                                 GameAssetNames::c_StageCollection, GameAssetNames::c_ExperienceTable})
            names_.insert(name);
    }

    // False, with the problem reported, when the name is taken.
    bool Claim(JsonReader& reader, const std::string& path, const std::string& name) {
        if (name.empty()) return false;  // already reported as missing or empty
        // The first to claim a name keeps it, and the problem is reported at the later one.
        if (names_.insert(name).second) return true;
        reader.Report(path, fmt::format("the name '{}' is already used by another asset", name));
        return false;
    }

private:
    // One set for stages, upgrades and weapons together, since their assets go into the same
    // registry.
    std::set<std::string> names_;
};

// An asset found under the name is returned with the value it has; the arguments are used only
// when a new one is made.
template <class T, class... A>
T* FindOrCreate(engine::AssetRegistry& registry, const std::string& name, A&&... args) {
    if (T* found = registry.Find<T>(name)) return found;
    return &registry.Create<T>(name, std::forward<A>(args)...);
}

// Finds the shared variable a bonus names. Any other name gives nullptr, for which
// BonusInfo::Apply logs an error instead of adding.
FloatVariable* FactorNamed(const GameData& data, const std::string& name) {
    if (name == GameAssetNames::c_GlobalHPBonus) return data.globalHPBonus;
    if (name == GameAssetNames::c_GlobalMovementBonus) return data.globalMovementBonus;
    if (name == GameAssetNames::c_GlobalDamageBonus) return data.globalDamageBonus;
    return nullptr;
}

// Serves timed and infinity waves alike. The bonuses keep pointers to the shared factors, so those
// must already be set in data.
SpawnInfo MakeWave(const StagesFile::Wave& wave, const GameData& data) {
    SpawnInfo info;
    info.m_TimeToSpawn = wave.timeToSpawn;
    info.m_EnemiesToSpawn = wave.enemies;
    for (const StagesFile::Bonus& bonus : wave.bonuses) {
        BonusInfo made;
        made.m_Bonus = FactorNamed(data, bonus.factor);
        made.m_Amount = bonus.amount;
        info.m_BonusInfos.push_back(made);
    }
    return info;
}

// Makes two assets for each stage: a stage named Yard gives Yard and Yard_SpawnData. The
// collection keeps the order of the file, and CheckTemplates counts on that when it names entries
// by index.
void MakeStages(const StagesFile& file, engine::AssetRegistry& registry, GameData& data) {
    auto& collection = registry.Create<StageCollectionData>(GameAssetNames::c_StageCollection);
    for (const StagesFile::Stage& stage : file.stages) {
        auto& spawnData = registry.Create<SpawnData>(stage.name + c_SpawnDataSuffix);
        spawnData.m_EnvironmentTemplateName = stage.environment;
        for (const StagesFile::Wave& wave : stage.waves) spawnData.m_SpawnInfos.push_back(MakeWave(wave, data));
        spawnData.m_InfinityWave = MakeWave(stage.infinityWave, data);
        auto& stageData = registry.Create<StageData>(stage.name);
        stageData.m_SpawnData = &spawnData;
        collection.m_AllStages.push_back(&stageData);
    }
    data.stages = &collection;
}

// A passive upgrade asset with what run and bought upgrades have in common: title, icon and unit.
template <class T>
T& MakePassiveUpgrade(const UpgradesFile::Upgrade& upgrade, engine::AssetRegistry& registry) {
    auto& made = registry.Create<T>(upgrade.name);
    made.m_Title = upgrade.title;
    made.m_IconName = upgrade.icon;
    made.m_UnitSymbol = upgrade.unit;
    made.m_IsPercentage = upgrade.percentage;
    return made;
}

// Each value becomes one level, in file order. Draw weight and rarity are copied here and not in
// the shared helper, because the permanent form does not take them.
UpgradeDataPassive* MakeRunUpgrade(const UpgradesFile::Upgrade& upgrade, engine::AssetRegistry& registry) {
    auto& made = MakePassiveUpgrade<UpgradeDataPassive>(upgrade, registry);
    for (float value : upgrade.values) {
        UpgradeDataPassive::UpgradeItem item;
        item.m_Value = value;
        made.m_Levels.push_back(item);
    }
    made.m_ChanceToSort = upgrade.drawWeight;
    made.m_Rarity = upgrade.rarity;
    return &made;
}

UpgradeDataPermanentPassive* MakePermanentUpgrade(const UpgradesFile::Upgrade& upgrade, engine::AssetRegistry& registry) {
    auto& made = MakePassiveUpgrade<UpgradeDataPermanentPassive>(upgrade, registry);
    for (size_t i = 0; i < upgrade.values.size(); ++i) {
        UpgradeDataPermanentPassive::UpgradeItem item;
        item.m_Value = upgrade.values[i];
        // Costs belong to values by index, and a value without one costs 0: three values with two
        // costs leave the third level at 0.
        item.m_Cost = i < upgrade.costs.size() ? upgrade.costs[i] : 0.0f;
        made.m_Levels.push_back(item);
    }
    return &made;
}

// Points into data, so the caller fills the pair in place. Kinds that have no pair give nullptr
// and are told apart by key in MakeUpgrades.
PassiveUpgradePair* PairOf(GameData& data, std::string_view key) {
    if (key == "movement") return &data.movement;
    if (key == "health") return &data.health;
    if (key == "regeneration") return &data.regeneration;
    if (key == "coins") return &data.coins;
    if (key == "experience") return &data.experience;
    if (key == "damage") return &data.damage;
    if (key == "attack_speed") return &data.attackSpeed;
    if (key == "range") return &data.range;
    return nullptr;
}

// An entry may carry a run form, a permanent form or both; each goes into its list and is then
// linked by the key of its kind. The kind is read without a check, so every entry must arrive with
// one.
void MakeUpgrades(const UpgradesFile& file, engine::AssetRegistry& registry, GameData& data) {
    for (const UpgradesFile::Entry& entry : file.entries) {
        UpgradeDataPassive* run = entry.run ? MakeRunUpgrade(*entry.run, registry) : nullptr;
        UpgradeDataPermanentPassive* permanent = entry.permanent ? MakePermanentUpgrade(*entry.permanent, registry) : nullptr;
        if (run) data.runUpgrades.push_back(run);
        if (permanent) data.permanentUpgrades.push_back(permanent);
        const std::string_view key = entry.kind->key;
        if (PassiveUpgradePair* pair = PairOf(data, key)) {
            // Both sides are written even when one is nullptr, so a later entry of the same kind
            // would replace the whole pair.
            pair->run = run;
            pair->permanent = permanent;
        } else if (key == "revive") {
            // Only the permanent form is linked for this kind and the two below; a run form would
            // still be listed in runUpgrades.
            data.revive = permanent;
        } else if (key == "bonus_weapons") {
            data.bonusWeapons = permanent;
        } else if (key == "projectiles") {
            data.projectiles = permanent;
        }
    }
    // Has to come before the calls to All() below, which list the weapon assets made here.
    file.weapons.MakeAssets(registry, data.weapons);
    // every water weapon may be offered, the hose first
    data.weaponUpgrades = data.weapons.All();
    // Copied once runUpgrades is complete, then extended by the weapons: eight passives and six
    // weapons give fourteen entries to reset.
    data.temporaryUpgrades = data.runUpgrades;
    for (UpgradeDataBase* weapon : data.weapons.All()) data.temporaryUpgrades.push_back(weapon);
}

// Claims the names that the files give their assets. Stages go first, so a name used in both files
// is reported against the upgrades file.
void CheckNames(const StagesFile& stages, JsonReader& stagesReader, const UpgradesFile& upgrades, JsonReader& upgradesReader) {
    NameBook names;
    for (const StagesFile::Stage& stage : stages.stages) {
        // The derived name is tried only when the stage's own was accepted; otherwise a repeated
        // stage name would be reported twice.
        if (names.Claim(stagesReader, stage.namePath, stage.name))
            names.Claim(stagesReader, stage.namePath, stage.name + c_SpawnDataSuffix);
    }
    for (const UpgradesFile::Entry& entry : upgrades.entries) {
        if (entry.run) names.Claim(upgradesReader, entry.run->namePath, entry.run->name);
        if (entry.permanent) {
            names.Claim(upgradesReader, entry.permanent->namePath, entry.permanent->name);
            if (IsForeignSettingsKey(entry.permanent->name))
                upgradesReader.Report(entry.permanent->namePath,
                                      fmt::format("the name '{}' is a stored-settings key of something else", entry.permanent->name));
        }
    }
    for (const WeaponUpgradesFile::NameAt& weapon : upgrades.weapons.Names()) names.Claim(upgradesReader, weapon.path, weapon.name);
}

void Append(std::vector<DataProblem>& to, const JsonReader& reader) {
    to.insert(to.end(), reader.Problems().begin(), reader.Problems().end());
}

}  // namespace

// One line for each problem, without a line break at the end; empty when there are no problems.
std::string GameDataLoadResult::Message() const {
    std::string message;
    for (const DataProblem& problem : problems) {
        if (!message.empty()) message += '\n';
        message += problem.Message();
    }
    return message;
}

std::string GameDataLoader::DisplayName(const std::filesystem::path& directory, const char* file) {
    // Only the last folder is kept, so data/assets/ with stages.json reads assets/stages.json.
    // Normalizing first resolves dots and doubled separators.
    std::filesystem::path folder = directory.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();  // "assets/" ends in a separator
    std::string folderName = folder.filename().string();
    // A root or an empty path has no folder name, and the file name then stands alone.
    return folderName.empty() ? std::string(file) : folderName + "/" + file;
}

GameDataLoadResult GameDataLoader::Load(const std::filesystem::path& directory, engine::AssetRegistry& registry) {
    GameDataLoadResult result;

    JsonReader stagesReader(DisplayName(directory, c_StagesFile));
    StagesFile stages;
    // When a file cannot be read its record stays empty and the load goes on, so that one pass
    // covers the problems of all three files.
    if (stagesReader.ReadFile(directory / c_StagesFile)) stages = StagesFile::Read(stagesReader);

    JsonReader experienceReader(DisplayName(directory, c_ExperienceFile));
    ExperienceFile experience;
    if (experienceReader.ReadFile(directory / c_ExperienceFile)) experience = ExperienceFile::Read(experienceReader);

    JsonReader upgradesReader(DisplayName(directory, c_UpgradesFile));
    UpgradesFile upgrades;
    if (upgradesReader.ReadFile(directory / c_UpgradesFile)) upgrades = UpgradesFile::Read(upgradesReader);

    // Must run before the problems are gathered below, because name clashes are added to the same
    // readers.
    CheckNames(stages, stagesReader, upgrades, upgradesReader);

    Append(result.problems, stagesReader);
    Append(result.problems, experienceReader);
    Append(result.problems, upgradesReader);
    // Returns before the registry is touched: a load with problems makes no assets and leaves the
    // pointers in data null.
    if (!result.Ok()) return result;

    GameData& data = result.data;
    // the run controller, the spawner and the experience owner set these when their scene starts
    data.gamePaused = FindOrCreate<BoolVariable>(registry, GameAssetNames::c_GamePaused, true);
    data.playerExperience = FindOrCreate<FloatVariable>(registry, GameAssetNames::c_PlayerExperience, 0.0f);
    data.globalHPBonus = FindOrCreate<FloatVariable>(registry, GameAssetNames::c_GlobalHPBonus, 1.0f);
    data.globalMovementBonus = FindOrCreate<FloatVariable>(registry, GameAssetNames::c_GlobalMovementBonus, 1.0f);
    data.globalDamageBonus = FindOrCreate<FloatVariable>(registry, GameAssetNames::c_GlobalDamageBonus, 1.0f);
    data.currentStageNumber = FindOrCreate<IntSaveVariable>(registry, GameAssetNames::c_CurrentStageNumber);
    data.totalAttempts = FindOrCreate<IntSaveVariable>(registry, GameAssetNames::c_TotalAttempts);

    // Needs the factors set above, whose pointers are copied into the waves.
    MakeStages(stages, registry, data);
    auto& table = registry.Create<ExperienceTable>(GameAssetNames::c_ExperienceTable);
    table.m_Level = experience.thresholds;
    data.experienceTable = &table;
    MakeUpgrades(upgrades, registry, data);
    return result;
}

// Looks up the environment and enemy templates of each stage by name, without loading them here.
// Data without stages, as after a failed load, gives an empty list.
std::vector<DataProblem> GameDataLoader::CheckTemplates(const GameData& data, const engine::Resources& resources,
                                                        const std::filesystem::path& directory) {
    std::vector<DataProblem> problems;
    if (!data.stages) return problems;
    const std::string file = DisplayName(directory, c_StagesFile);
    std::set<std::string> reported;  // a missing template is named once, where it first appears
    auto check = [&](const std::string& path, std::string_view templateName) {
        // Only missing names reach the insert, which fails the second time a name turns up, so
        // later uses of it add nothing.
        if (resources.HasTemplate(templateName) || !reported.insert(std::string(templateName)).second) return;
        problems.push_back(DataProblem{file, path, fmt::format("no template '{}'", templateName)});
    };
    auto checkWave = [&](const std::string& path, const SpawnInfo& wave) {
        // The path already names the wave: the first enemy of the fourth wave in the second stage
        // becomes stages[1].waves[3].enemies[0].enemy.
        for (size_t k = 0; k < wave.EnemiesToSpawn().size(); ++k)
            check(fmt::format("{}.enemies[{}].enemy", path, k), wave.EnemiesToSpawn()[k].Name());
    };
    for (size_t i = 0; i < data.stages->m_AllStages.size(); ++i) {
        const SpawnData* spawnData = data.stages->m_AllStages[i]->GetSpawnData();
        if (!spawnData) continue;
        check(fmt::format("stages[{}].environment", i), spawnData->EnvironmentTemplateName());
        for (size_t j = 0; j < spawnData->SpawnInfos().size(); ++j)
            checkWave(fmt::format("stages[{}].waves[{}]", i, j), spawnData->SpawnInfos()[j]);
        // The infinity wave is kept apart from the timed ones, so it needs a check and a path of
        // its own.
        checkWave(fmt::format("stages[{}].infinity_wave", i), spawnData->InfinityWave());
    }
    return problems;
}

}  // namespace game
