/*
 * Loads the game's data files through game::GameDataLoader and checks the assets that good files
 * give and the messages that broken ones give. The fixture copies the three shipped files to a
 * temporary folder, so a test can overwrite, patch or remove one and load again. For good data the
 * tests compare the returned GameData with the asset registry and with the same JSON parsed a
 * second time. For bad data they compare the message, built from file, entry and problem. Loops
 * over broken files take a new registry per case, other loads the fixture engine's.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/BoolVariable.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameAssetNames.h"
#include "game/data/GameDataLoader.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/upgrades/RarityLevel.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/game/data/ScratchDirectory.h"

namespace {

using engine::testing::ReadText;
using engine::testing::WriteText;

// The tests only read from this folder. What they alter is the copy under the fixture's assets
// path.
const std::filesystem::path c_ShippedAssets = DOUSE_ASSETS_DIR;

// Gives each test an engine with a loaded scene and a folder with fresh copies of the data files.
// GoogleTest builds a new fixture object per test, so neither assets nor edited files carry over
// to the next one.
class GameDataLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene needs no content, but it must be registered under 0 before LoadScene can ask
        // for that number.
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
        // The folder's name matters: messages start with the last folder of the path, so a file
        // here is reported as "assets/stages.json", just as the expected texts spell it.
        assets = scratch.Path() / "assets";
        // copy_file doesn't make the target's folder, so the folder has to exist before the loop
        // runs.
        std::filesystem::create_directories(assets);
        // Called without an error_code, copy_file throws when a shipped file can't be copied, so
        // the test fails here and not later with a misleading load message.
        for (const char* file : {game::GameDataLoader::c_StagesFile, game::GameDataLoader::c_ExperienceFile,
                                 game::GameDataLoader::c_UpgradesFile})
            std::filesystem::copy_file(c_ShippedAssets / file, assets / file);
    }

    engine::Engine engine;
    douse_test::ScratchDirectory scratch;
    std::filesystem::path assets;
};

// Loads the shipped folder itself, not the copy, so an edit to the game's data that breaks a
// loading rule shows up here. The counts (3 stages, 8 run upgrades, 11 permanent ones, 6 weapons)
// describe the shipped content and have to change along with it.
TEST_F(GameDataLoaderTest, TheShippedFilesLoadCleanly) {
    auto result = game::GameDataLoader::Load(c_ShippedAssets, engine.Assets());
    // ASSERT leaves the test at once, which keeps the lines below from reading data of a failed
    // load. The streamed message lists what the loader complained about.
    ASSERT_TRUE(result.Ok()) << result.Message();
    EXPECT_EQ(result.Message(), "");

    const game::GameData& data = result.data;
    ASSERT_NE(data.stages, nullptr);
    EXPECT_EQ(data.stages->StageCount(), 3);
    // The registry and the result must hand out the same object, so the pointers are compared, not
    // the contents.
    EXPECT_EQ(engine.Assets().Get<game::StageCollectionData>(game::GameAssetNames::c_StageCollection), data.stages);
    for (game::StageData* stage : data.stages->m_AllStages) {
        ASSERT_NE(stage->GetSpawnData(), nullptr);
        const game::SpawnData& spawn = *stage->GetSpawnData();
        EXPECT_FALSE(spawn.EnvironmentTemplateName().empty());
        EXPECT_FALSE(spawn.SpawnInfos().empty());
        // Stricter than the loader, which accepts a time of 0 (c_OneStage below has one): the
        // shipped infinity waves must have a positive time.
        EXPECT_GT(spawn.InfinityWave().TimeToSpawn(), 0.0f) << stage->Name() << " keeps the pressure on";
        for (const game::SpawnInfo& wave : spawn.SpawnInfos())
            for (const game::BonusInfo& bonus : wave.BonusInfos()) EXPECT_NE(bonus.Bonus(), nullptr);
    }
    EXPECT_EQ(data.stages->GetStage(0)->GetSpawnData()->EnvironmentTemplateName(), "Stage1_Environment");

    ASSERT_NE(data.experienceTable, nullptr);
    // Levels count from 1: no experience at all is already level 1.
    EXPECT_EQ(data.experienceTable->GetCurrentLevel(0.0f), 1);

    // the shared variables, with the values a scene expects before its owners set them
    ASSERT_NE(data.gamePaused, nullptr);
    EXPECT_TRUE(data.gamePaused->Value());
    // The three factors start at 1 because a bonus adds its amount to them: 0.25 on top of 1.0
    // makes 1.25. Experience is a plain sum and starts at 0.
    EXPECT_FLOAT_EQ(data.globalHPBonus->Value(), 1.0f);
    EXPECT_FLOAT_EQ(data.globalMovementBonus->Value(), 1.0f);
    EXPECT_FLOAT_EQ(data.globalDamageBonus->Value(), 1.0f);
    EXPECT_FLOAT_EQ(data.playerExperience->Value(), 0.0f);
    EXPECT_EQ(data.currentStageNumber->Name(), "CurrentStageNumber");
    EXPECT_EQ(data.totalAttempts->Name(), "TotalAttempts");
    EXPECT_EQ(engine.Assets().Get<game::BoolVariable>("GamePaused"), data.gamePaused);

    // Each of these upgrades comes in two halves, one for the current run and one that is bought,
    // and both must be present with at least one level still to gain.
    for (const game::PassiveUpgradePair* pair :
         {&data.movement, &data.health, &data.regeneration, &data.coins, &data.experience, &data.damage,
          &data.attackSpeed, &data.range}) {
        ASSERT_NE(pair->run, nullptr);
        ASSERT_NE(pair->permanent, nullptr);
        EXPECT_FALSE(pair->run->IsAtMaxLevel()) << pair->run->Name();
        EXPECT_FALSE(pair->permanent->IsAtMaxLevel()) << pair->permanent->Name();
        // The loader lets a weight of 0 pass, so this is a demand on the shipped numbers.
        EXPECT_GT(pair->run->ChanceToSort(), 0) << pair->run->Name();
        EXPECT_FALSE(pair->run->Title().empty());
        EXPECT_FALSE(pair->run->IconName().empty());
        EXPECT_GT(pair->permanent->NextBonus().Cost(), 0.0f) << pair->permanent->Name();
    }
    // Movement is a factor table, so its first level is 1.0, which changes nothing in a product.
    // Regeneration is an amount table, so its first level is 0.0, which changes nothing in a sum.
    EXPECT_TRUE(data.movement.run->IsPercentage());
    EXPECT_FLOAT_EQ(data.movement.run->CurrentBonus().Value(), 1.0f);
    EXPECT_FALSE(data.regeneration.run->IsPercentage());
    EXPECT_FLOAT_EQ(data.regeneration.run->CurrentBonus().Value(), 0.0f);
    ASSERT_NE(data.revive, nullptr);
    ASSERT_NE(data.bonusWeapons, nullptr);
    ASSERT_NE(data.projectiles, nullptr);
    EXPECT_FLOAT_EQ(data.revive->CurrentBonus().Value(), 0.0f);
    EXPECT_FLOAT_EQ(data.projectiles->CurrentBonus().Value(), 0.0f);
    // The eight pairs above give 8 run upgrades. Their permanent halves plus revive, bonusWeapons
    // and projectiles, which stand outside the pairs, make 8 + 3 = 11.
    EXPECT_EQ(data.runUpgrades.size(), 8u);
    EXPECT_EQ(data.permanentUpgrades.size(), 11u);
    EXPECT_EQ(data.weapons.All().size(), 6u);
    // every weapon is offered, the hose first
    EXPECT_EQ(data.weaponUpgrades, data.weapons.All());
    EXPECT_EQ(data.weaponUpgrades.front(), data.weapons.waterHose);
    // what a run resets: every passive of a run and every weapon, offered or not; nothing bought
    std::vector<game::UpgradeDataBase*> temporary = data.runUpgrades;
    for (game::UpgradeDataBase* weapon : data.weapons.All()) temporary.push_back(weapon);
    // Comparing vectors checks the order too: run upgrades first, then the weapons in the order of
    // All().
    EXPECT_EQ(data.temporaryUpgrades, temporary);
    // The two lists differ in storage: the level of an upgrade that a run resets isn't stored,
    // while the level of a permanent one is.
    for (const game::UpgradeDataBase* upgrade : data.temporaryUpgrades) EXPECT_FALSE(upgrade->IsLevelStored()) << upgrade->Name();
    for (const game::UpgradeDataBase* upgrade : data.permanentUpgrades) EXPECT_TRUE(upgrade->IsLevelStored()) << upgrade->Name();
    EXPECT_EQ(engine.Assets().Get<game::UpgradeDataPassive>(data.movement.run->Name()), data.movement.run);
}

// Follows values from the files into the assets. The stages come from a small file written here,
// so the expected values stand next to it; experience and upgrades are compared with the copied
// files, so their numbers can be rebalanced without touching this test.
TEST_F(GameDataLoaderTest, EveryFieldLandsInItsAsset) {
    // Times (1.5, 4, 9) and amounts (0.25, 0.5, 0.1) all differ, so two mixed-up fields can't
    // match by chance. The text also holds legal edge cases: a quantity of 0, an empty enemy list
    // and a wave without "bonuses".
    WriteText(assets / "stages.json", R"({"stages": [{"name": "Yard", "environment": "Yard_Environment",
        "waves": [{"time_to_spawn": 1.5, "enemies": [{"enemy": "Sparky", "quantity": 3}, {"enemy": "Ember", "quantity": 0}]},
                  {"time_to_spawn": 4, "enemies": [],
                   "bonuses": [{"factor": "GlobalDamageBonus", "amount": 0.25}, {"factor": "GlobalHPBonus", "amount": 0.5}]}],
        "infinity_wave": {"time_to_spawn": 9, "enemies": [{"enemy": "Firespire_Boss", "quantity": 1}],
                          "bonuses": [{"factor": "GlobalMovementBonus", "amount": 0.1}]}}]})");
    auto result = game::GameDataLoader::Load(assets, engine.Assets());
    ASSERT_TRUE(result.Ok()) << result.Message();
    const game::GameData& data = result.data;

    ASSERT_EQ(data.stages->StageCount(), 1);
    EXPECT_EQ(data.stages->GetStage(0)->Name(), "Yard");
    const game::SpawnData& spawn = *data.stages->GetStage(0)->GetSpawnData();
    // The spawn data is an asset of its own, named after its stage: "Yard" gives "Yard_SpawnData".
    // That derived name is taken as well, which is why an upgrade called "Stage2_SpawnData" is
    // refused in c_BrokenCases.
    EXPECT_EQ(spawn.Name(), "Yard_SpawnData");
    EXPECT_EQ(spawn.EnvironmentTemplateName(), "Yard_Environment");
    ASSERT_EQ(spawn.SpawnInfos().size(), 2u);
    const game::SpawnInfo& first = spawn.SpawnInfos()[0];
    EXPECT_FLOAT_EQ(first.TimeToSpawn(), 1.5f);
    // The entry with quantity 0 is kept and not dropped, hence 2.
    ASSERT_EQ(first.EnemiesToSpawn().size(), 2u);
    EXPECT_EQ(first.EnemiesToSpawn()[0].Enemy(), game::EnemyInfo::EnemyName::Sparky);
    EXPECT_EQ(first.EnemiesToSpawn()[0].Quantity(), 3);
    EXPECT_EQ(first.EnemiesToSpawn()[1].Enemy(), game::EnemyInfo::EnemyName::Ember);
    EXPECT_TRUE(first.BonusInfos().empty());
    const game::SpawnInfo& second = spawn.SpawnInfos()[1];
    ASSERT_EQ(second.BonusInfos().size(), 2u);
    // The factor's name in the file must lead to the shared variable itself. A copy with the same
    // name would take the bonus without the rest of the game seeing it, so addresses are compared.
    EXPECT_EQ(second.BonusInfos()[0].Bonus(), data.globalDamageBonus);
    EXPECT_FLOAT_EQ(second.BonusInfos()[0].Amount(), 0.25f);
    EXPECT_EQ(second.BonusInfos()[1].Bonus(), data.globalHPBonus);
    EXPECT_FLOAT_EQ(spawn.InfinityWave().TimeToSpawn(), 9.0f);
    EXPECT_EQ(spawn.InfinityWave().EnemiesToSpawn()[0].Enemy(), game::EnemyInfo::EnemyName::Firespire_Boss);
    EXPECT_EQ(spawn.InfinityWave().BonusInfos()[0].Bonus(), data.globalMovementBonus);

    // The parsed document is a temporary that is gone after this statement. "auto" copies the list
    // out of it; a reference would dangle.
    const auto thresholds = nlohmann::json::parse(ReadText(assets / "experience.json"))["thresholds"];
    // The sizes must match before the loop indexes both lists with the same i.
    ASSERT_EQ(data.experienceTable->m_Level.size(), thresholds.size());
    for (size_t i = 0; i < thresholds.size(); ++i) EXPECT_EQ(data.experienceTable->m_Level[i], thresholds[i].get<int>());

    // every upgrade as its file describes it
    const auto upgrades = nlohmann::json::parse(ReadText(assets / "upgrades.json"));
    // Walks the file and not the GameData struct, so an upgrade added to upgrades.json is checked
    // without a change here.
    for (const auto& [kind, entry] : upgrades.items()) {
        SCOPED_TRACE(kind);
        if (kind == "weapons") continue;  // the weapon tables have tests of their own
        // The run half is optional: revive, for one, may not have it. It has to be asked for
        // first, because operator[] on a const json must not be given a missing key. The permanent
        // half is read below without asking, so each kind except "weapons" needs one.
        if (entry.contains("run")) {
            const auto& file = entry["run"];
            auto* run = engine.Assets().Get<game::UpgradeDataPassive>(file["name"].get<std::string>());
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->Title(), file["title"].get<std::string>());
            EXPECT_EQ(run->IconName(), file["icon"].get<std::string>());
            EXPECT_EQ(run->UnitSymbol(), file["unit"].get<std::string>());
            EXPECT_EQ(run->IsPercentage(), file["percentage"].get<bool>());
            EXPECT_EQ(run->ChanceToSort(), file["draw_weight"].get<int>());
            // The file stores the rarity as text, so the enum value is turned back into its name
            // for the comparison.
            EXPECT_EQ(game::RarityLevelName(run->Rarity()), file["rarity"].get<std::string>());
            ASSERT_EQ(run->m_Levels.size(), file["levels"].size());
            for (size_t i = 0; i < run->m_Levels.size(); ++i)
                EXPECT_FLOAT_EQ(run->m_Levels[i].Value(), file["levels"][i].get<float>());
        }
        const auto& file = entry["permanent"];
        auto* permanent = engine.Assets().Get<game::UpgradeDataPermanentPassive>(file["name"].get<std::string>());
        ASSERT_NE(permanent, nullptr);
        EXPECT_EQ(permanent->Title(), file["title"].get<std::string>());
        EXPECT_EQ(permanent->IsPercentage(), file["percentage"].get<bool>());
        ASSERT_EQ(permanent->m_Levels.size(), file["levels"].size());
        // Starts at 1 because the value of level 0 is fixed by a rule of the loader, 1 for a
        // factor table and 0 for an amount table, which c_BrokenCases covers.
        for (size_t i = 1; i < permanent->m_Levels.size(); ++i) {
            EXPECT_FLOAT_EQ(permanent->m_Levels[i].Value(), file["levels"][i]["value"].get<float>());
            EXPECT_FLOAT_EQ(permanent->m_Levels[i].Cost(), file["levels"][i]["cost"].get<float>());
        }
    }
}

// A shared variable that is already registered is taken over, neither replaced nor reported as a
// duplicate name, so whoever holds a reference to it keeps seeing the same object. A stage that
// claims such a name is an error instead, as c_BrokenCases shows.
TEST_F(GameDataLoaderTest, SharedVariablesThatAlreadyExistAreKept) {
    auto& paused = engine.Assets().Create<game::BoolVariable>("GamePaused", false);
    auto result = game::GameDataLoader::Load(assets, engine.Assets());
    ASSERT_TRUE(result.Ok()) << result.Message();
    EXPECT_EQ(result.data.gamePaused, &paused);
}

// Load succeeds while no template is registered, since it doesn't look at them; CheckTemplates is
// the separate step that does. The test runs it twice on one result, before and after the
// templates are registered.
TEST_F(GameDataLoaderTest, TheTemplatesTheStagesNameAreCheckedOnRequest) {
    auto result = game::GameDataLoader::Load(assets, engine.Assets());
    ASSERT_TRUE(result.Ok()) << result.Message();

    auto problems = game::GameDataLoader::CheckTemplates(result.data, engine.GetResources(), assets);
    ASSERT_FALSE(problems.empty());
    // Within a stage the environment is reported before the enemies of its waves.
    EXPECT_EQ(problems.front().Message(), "assets/stages.json: stages[0].environment: no template 'Stage1_Environment'");
    EXPECT_EQ(problems[1].Message(), "assets/stages.json: stages[0].waves[0].enemies[0].enemy: no template 'Firespire'");

    // Three environments and all ten enemy names, so the test doesn't depend on which enemies the
    // stages use. Empty builders are enough because only the presence of a template is checked.
    for (const char* name : {"Stage1_Environment", "Stage2_Environment", "Stage3_Environment", "Firespire", "Firespire_Fast",
                             "Firespire_Brute", "Firespire_Boss", "Flamering", "FirePillar", "Sparky", "Ember",
                             "Bombstill", "Bombirat"})
        engine.GetResources().RegisterTemplate(name, [](engine::GameObject&) {});
    problems = game::GameDataLoader::CheckTemplates(result.data, engine.GetResources(), assets);
    // The streamed part is evaluated only when the expectation fails, so front() isn't called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().Message();
}

// One way to break one file, with the message it must give. A case fills either text or patch and
// leaves the other empty; the loop looks at text first and takes an empty one to mean that patch
// applies.
struct BrokenCase {
    const char* what;
    const char* file;
    std::string text;   // the whole file, or
    std::string patch;  // a JSON patch applied to the shipped file
    const char* expected;
};

// A stages file that is valid apart from the placeholder, so what gets reported comes from the
// wave put in its place.
const char* const c_OneStage = R"({"stages": [{"name": "Stage1", "environment": "Stage1_Environment",
    "waves": [%WAVE%],
    "infinity_wave": {"time_to_spawn": 0, "enemies": []}}]})";

// Puts the JSON of one whole wave where the placeholder stands. The 6 is the length of "%WAVE%"
// and must change with it.
std::string OneStage(const std::string& wave) {
    std::string text = c_OneStage;
    text.replace(text.find("%WAVE%"), 6, wave);
    return text;
}

// Entries are written as dotted paths with indexes from 0: the patch path
// /stages/0/waves/2/time_to_spawn is reported as stages[0].waves[2].time_to_spawn. A fault of the
// whole file has no entry, and several faults stand on lines of their own. The enemy limit applies
// to the sum of a wave: 150 + 51 = 201 is one over 200, and the infinity wave reaches 256 because
// the shipped file's other entries add 6 to the 250. The broken JSON is 21 characters long, so the
// parser stops at column 22.
const BrokenCase c_BrokenCases[] = {
    {"no stage", "stages.json", R"({"stages": []})", "", "assets/stages.json: stages: must hold at least 1 entry"},
    {"top level not an object", "stages.json", "[1, 2]", "", "assets/stages.json: must be an object"},
    {"negative time", "stages.json", "", R"([{"op": "replace", "path": "/stages/0/waves/2/time_to_spawn", "value": -1}])",
     "assets/stages.json: stages[0].waves[2].time_to_spawn: must be a number >= 0"},
    {"time as text", "stages.json", "", R"([{"op": "replace", "path": "/stages/1/waves/0/time_to_spawn", "value": "2"}])",
     "assets/stages.json: stages[1].waves[0].time_to_spawn: must be a number >= 0"},
    {"half an enemy", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/1/waves/3/enemies/0/quantity", "value": 2.5}])",
     "assets/stages.json: stages[1].waves[3].enemies[0].quantity: must be a whole number >= 0"},
    {"misspelt enemy", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/0/waves/0/enemies/0/enemy", "value": "Firespyre"}])",
     "assets/stages.json: stages[0].waves[0].enemies[0].enemy: unknown enemy 'Firespyre'"},
    {"unknown factor", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/0/waves/3/bonuses/0/factor", "value": "GlobalSizeBonus"}])",
     "assets/stages.json: stages[0].waves[3].bonuses[0].factor: unknown factor 'GlobalSizeBonus' (one of GlobalHPBonus, "
     "GlobalMovementBonus, GlobalDamageBonus)"},
    {"negative bonus", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/0/waves/3/bonuses/0/amount", "value": -0.5}])",
     "assets/stages.json: stages[0].waves[3].bonuses[0].amount: must be a number >= 0"},
    {"too many enemies", "stages.json",
     "", R"([{"op": "replace", "path": "/stages/2/waves/1/enemies", "value":
        [{"enemy": "Firespire", "quantity": 150}, {"enemy": "Ember", "quantity": 51}]}])",
     "assets/stages.json: stages[2].waves[1]: brings 201 enemies, more than the 200 the game holds at once"},
    {"crowded infinity wave", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/0/infinity_wave/enemies/0/quantity", "value": 250}])",
     "assets/stages.json: stages[0].infinity_wave: brings 256 enemies, more than the 200 the game holds at once"},
    {"no infinity wave", "stages.json", "", R"([{"op": "remove", "path": "/stages/0/infinity_wave"}])",
     "assets/stages.json: stages[0].infinity_wave: is missing"},
    {"misspelt field", "stages.json", OneStage(R"({"time_to_spawn": 1, "enemies": [{"enemy": "Ember", "quantiy": 3}]})"), "",
     "assets/stages.json: stages[0].waves[0].enemies[0]: unknown field 'quantiy'\n"
     "assets/stages.json: stages[0].waves[0].enemies[0].quantity: is missing"},
    {"same stage twice", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/2/name", "value": "Stage1"}])",
     "assets/stages.json: stages[2].name: the name 'Stage1' is already used by another asset"},
    {"stage named like a shared asset", "stages.json", "",
     R"([{"op": "replace", "path": "/stages/1/name", "value": "GamePaused"}])",
     "assets/stages.json: stages[1].name: the name 'GamePaused' is already used by another asset"},
    {"no environment", "stages.json", "", R"([{"op": "replace", "path": "/stages/0/environment", "value": ""}])",
     "assets/stages.json: stages[0].environment: must be a non-empty text"},
    {"first threshold", "experience.json", R"({"thresholds": [5, 10, 20]})", "",
     "assets/experience.json: thresholds[0]: must be 0"},
    {"flat thresholds", "experience.json", R"({"thresholds": [0, 10, 10, 30]})", "",
     "assets/experience.json: thresholds[2]: thresholds must rise"},
    {"falling thresholds", "experience.json", R"({"thresholds": [0, 10, 30, 20]})", "",
     "assets/experience.json: thresholds[3]: thresholds must rise"},
    {"negative threshold", "experience.json", R"({"thresholds": [0, -10]})", "",
     "assets/experience.json: thresholds[1]: must be a whole number >= 0"},
    {"no thresholds", "experience.json", R"({"thresholds": []})", "",
     "assets/experience.json: thresholds: must hold at least 1 entry"},
    {"thresholds not a list", "experience.json", R"({"thresholds": 5})", "",
     "assets/experience.json: thresholds: must be a list"},
    {"broken JSON", "experience.json", R"({"thresholds": [0, 5,)", "",
     "assets/experience.json: is not valid JSON: parse error at line 1, column 22"},
    {"unknown upgrade", "upgrades.json", "", R"([{"op": "add", "path": "/armour", "value": {}}])",
     "assets/upgrades.json: unknown upgrade 'armour'"},
    {"missing upgrade", "upgrades.json", "", R"([{"op": "remove", "path": "/coins"}])",
     "assets/upgrades.json: coins: is missing"},
    {"factor table not at 1", "upgrades.json", "",
     R"([{"op": "replace", "path": "/movement/run/levels/0", "value": 1.1}])",
     "assets/upgrades.json: movement.run.levels[0]: a factor table starts at 1"},
    {"amount table not at 0", "upgrades.json", "",
     R"([{"op": "replace", "path": "/regeneration/permanent/levels/0/value", "value": 0.1}])",
     "assets/upgrades.json: regeneration.permanent.levels[0].value: an amount table starts at 0"},
    {"falling level", "upgrades.json", "", R"([{"op": "replace", "path": "/health/run/levels/3", "value": 1.2}])",
     "assets/upgrades.json: health.run.levels[3]: levels must not fall"},
    {"half a revive", "upgrades.json", "",
     R"([{"op": "replace", "path": "/revive/permanent/levels/1/value", "value": 0.5}])",
     "assets/upgrades.json: revive.permanent.levels[1].value: must be a whole number >= 0"},
    {"percentage on an amount", "upgrades.json", "",
     R"([{"op": "replace", "path": "/regeneration/run/percentage", "value": true}])",
     "assets/upgrades.json: regeneration.run.percentage: must be false for regeneration (its levels are amounts)"},
    {"no price", "upgrades.json", "", R"([{"op": "remove", "path": "/coins/permanent/levels/2/cost"}])",
     "assets/upgrades.json: coins.permanent.levels[2].cost: is missing"},
    {"negative price", "upgrades.json", "",
     R"([{"op": "replace", "path": "/coins/permanent/levels/2/cost", "value": -5}])",
     "assets/upgrades.json: coins.permanent.levels[2].cost: must be a number >= 0"},
    {"unknown rarity", "upgrades.json", "", R"([{"op": "replace", "path": "/coins/run/rarity", "value": "EPIC"}])",
     "assets/upgrades.json: coins.run.rarity: unknown rarity 'EPIC' (COMMON or RARE)"},
    {"negative draw weight", "upgrades.json", "",
     R"([{"op": "replace", "path": "/coins/run/draw_weight", "value": -1}])",
     "assets/upgrades.json: coins.run.draw_weight: must be a whole number >= 0"},
    {"revive taken in a run", "upgrades.json", "",
     R"([{"op": "add", "path": "/revive/run", "value": {}}])", "assets/upgrades.json: revive: unknown field 'run'"},
    {"no run upgrade", "upgrades.json", "", R"([{"op": "remove", "path": "/health/run"}])",
     "assets/upgrades.json: health.run: is missing"},
    {"same upgrade name twice", "upgrades.json", "",
     R"([{"op": "replace", "path": "/coins/permanent/name", "value": "PermanentMovementSpeed"}])",
     "assets/upgrades.json: coins.permanent.name: the name 'PermanentMovementSpeed' is already used by another asset"},
    {"upgrade named like a stage", "upgrades.json", "",
     R"([{"op": "replace", "path": "/coins/run/name", "value": "Stage2_SpawnData"}])",
     "assets/upgrades.json: coins.run.name: the name 'Stage2_SpawnData' is already used by another asset"},
    {"level kept under the wallet's key", "upgrades.json", "",
     R"([{"op": "replace", "path": "/coins/permanent/name", "value": "Wallet.COIN"}])",
     "assets/upgrades.json: coins.permanent.name: the name 'Wallet.COIN' is a stored-settings key of something else"},
    {"no unit", "upgrades.json", "", R"([{"op": "remove", "path": "/movement/run/unit"}])",
     "assets/upgrades.json: movement.run.unit: is missing"},
};

// Breaks one file at a time, loads the whole folder and puts the file back, so each message can
// come from that one change alone.
TEST_F(GameDataLoaderTest, EachBrokenFileIsNamedWithItsEntryAndItsFault) {
    for (const BrokenCase& c : c_BrokenCases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = assets / c.file;
        // Serves twice: as the base for a patch and as the text restored at the end of the round.
        const std::string shipped = ReadText(c_ShippedAssets / c.file);
        if (!c.text.empty()) {
            WriteText(path, c.text);
        } else {
            // A patch throws when it replaces or removes a path that doesn't exist, so these cases
            // rely on the shape of the shipped files. "unknown factor", for example, needs a
            // fourth wave with a bonus in the first stage.
            nlohmann::json patched = nlohmann::json::parse(shipped).patch(nlohmann::json::parse(c.patch));
            WriteText(path, patched.dump(2));
        }

        // With a registry of its own, a case can't clash with names from an earlier load, and
        // Count() speaks for this load alone.
        engine::AssetRegistry registry;
        auto result = game::GameDataLoader::Load(assets, registry);
        EXPECT_FALSE(result.Ok());
        const std::string message = result.Message();
        // Comparing only as many characters as expected has suits the broken JSON case, where the
        // parser adds its own wording after the position.
        EXPECT_EQ(message.substr(0, std::string(c.expected).size()), c.expected);
        // For the other cases the whole message must match, which also proves that the one change
        // causes no further complaints.
        if (std::string(c.what) != "broken JSON") {
            EXPECT_EQ(message, c.expected);
        }
        // Zero means that not even the assets of the two intact files or the shared variables were
        // made: loading is all or nothing.
        EXPECT_EQ(registry.Count(), 0u) << "a broken file makes no asset";

        // Without this the next case would report this one's fault too. The checks above are
        // EXPECTs, which carry on after a mismatch, so the file is restored even then.
        WriteText(path, shipped);
    }
}

// The loader collects problems instead of stopping at the first. The list [1, 0] breaks two rules,
// as it doesn't start at 0 and 0 doesn't rise above 1, and the removed file adds a third problem.
TEST_F(GameDataLoaderTest, EveryFaultOfEveryFileIsReportedInOneGo) {
    WriteText(assets / "experience.json", R"({"thresholds": [1, 0]})");
    std::filesystem::remove(assets / "upgrades.json");
    auto result = game::GameDataLoader::Load(assets, engine.Assets());
    // Must be an ASSERT, since the lines below index the list up to 2.
    ASSERT_EQ(result.problems.size(), 3u) << result.Message();
    EXPECT_EQ(result.problems[0].Message(), "assets/experience.json: thresholds[0]: must be 0");
    EXPECT_EQ(result.problems[1].Message(), "assets/experience.json: thresholds[1]: thresholds must rise");
    // The words in brackets are the system's own text for a missing file.
    EXPECT_EQ(result.problems[2].Message(), "assets/upgrades.json: can't be read (No such file or directory)");
    // Message() joins the three parts with ": ", so "assets/experience.json", "thresholds[0]" and
    // "must be 0" give the first line above. A problem of the whole file leaves the entry out.
    EXPECT_EQ(result.problems[2].file, "assets/upgrades.json");
    EXPECT_EQ(result.problems[0].entry, "thresholds[0]");
    EXPECT_EQ(result.problems[0].problem, "must be 0");
}

// A path can exist and still not be readable as a file, and that gets a message different from the
// one for a missing file. The full comparison shows that the two intact files add nothing.
TEST_F(GameDataLoaderTest, AFolderInPlaceOfAFileIsNamed) {
    std::filesystem::remove(assets / "stages.json");
    std::filesystem::create_directory(assets / "stages.json");
    auto result = game::GameDataLoader::Load(assets, engine.Assets());
    EXPECT_EQ(result.Message(), "assets/stages.json: is not a file");
}

// Both texts have to be refused by a check of the raw text: the parser would accept the first one,
// and the second would build a tree 100000 lists deep.
TEST_F(GameDataLoaderTest, AFileThatCantBeParsedSafelyIsRefusedBeforeItsTreeIsBuilt) {
    struct Case {
        const char* what;
        // A std::string because one text holds a NUL byte, where a C string would end.
        std::string text;
        const char* expected;
    };
    // The NUL is appended as a char, since the literal "\0" would count as an empty string and add
    // nothing. In the nested text the outer object is level 1, so the 64th '[' opens level 65;
    // with 15 characters before the first bracket, it stands at column 15 + 64 = 79.
    const Case cases[] = {
        // the parser would stop at the NUL and take the file for what comes before it
        {"NUL after the data", ReadText(c_ShippedAssets / "experience.json") + '\0' + "{\"thresholds\": [7]}",
         "assets/experience.json: is not valid JSON: a NUL byte at line "},
        {"deep nesting", "{\"thresholds\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "assets/experience.json: is nested deeper than 64 levels of lists and objects at line 1, column 79"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(assets / "experience.json", c.text);
        engine::AssetRegistry registry;
        auto result = game::GameDataLoader::Load(assets, registry);
        // Only the start is compared because the NUL's position depends on the length of the
        // shipped file.
        EXPECT_EQ(result.Message().substr(0, std::string(c.expected).size()), c.expected) << result.Message();
        EXPECT_EQ(registry.Count(), 0u);
    }
}

// Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
// here. The loader has to find out what the path is without waiting; otherwise this test hangs
// instead of failing.
TEST_F(GameDataLoaderTest, APipeInPlaceOfAFileIsNamedWithoutWaitingOnIt) {
    std::filesystem::remove(assets / "upgrades.json");
    ASSERT_TRUE(engine::testing::MakePipe(assets / "upgrades.json"));
    auto result = game::GameDataLoader::Load(assets, engine.Assets());
    EXPECT_EQ(result.Message(), "assets/upgrades.json: is not a file");
}

// Needs no fixture, as no file is loaded. The name is the last folder of the tidied path plus the
// file: a trailing slash is ignored, and "data/./more/../tables" becomes "data/tables", which
// leaves "tables".
TEST(GameDataLoaderNames, FilesAreNamedAfterTheirFolder) {
    EXPECT_EQ(game::GameDataLoader::DisplayName("/work/main/assets", "stages.json"), "assets/stages.json");
    EXPECT_EQ(game::GameDataLoader::DisplayName("/work/main/assets/", "stages.json"), "assets/stages.json");
    EXPECT_EQ(game::GameDataLoader::DisplayName("data/./more/../tables", "upgrades.json"), "tables/upgrades.json");
}

}  // namespace
