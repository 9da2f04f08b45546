/*
 * Checks the weapon upgrade tables from two sides. Small hand-made tables test the text a card
 * shows for one step, and the shipped upgrades.json is loaded and compared with a plain parse of
 * the same file. The remaining tests damage a copy of that file: a JSON patch breaks one place and
 * the reader has to report that one fault, and a duplicated asset name has to stop the whole load.
 * The parameterised tests take their rows from c_Cards and c_Broken, so a new case there is a new
 * row rather than a new test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/GameDataLoader.h"
#include "game/data/JsonReader.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradesFile.h"
#include "game/upgrades/WeaponUpgradeSet.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/CaseName.h"

namespace {

using Hose = game::UpgradeDataWeaponWaterHose;
using Bomb = game::UpgradeDataWeaponNitrogenBomb;
using Fairy = game::UpgradeDataWeaponOceanFairyFixed;
using Sprinkler = game::UpgradeDataWeaponSprinkler;
using Wave = game::UpgradeDataWeaponTsunami;
using Shield = game::UpgradeDataWeaponBubble;

// The tests only read from this folder: altered data is patched in memory or written to a
// temporary directory, so one test can't spoil the input of another.
const std::filesystem::path c_ShippedAssets = DOUSE_ASSETS_DIR;

// The card of the step from `current` to `next` of a weapon at `level` (0: not had yet).
template <class Asset>
std::string CardText(int level, const typename Asset::UpgradeItem& current, const typename Asset::UpgradeItem& next) {
    // For level 1 the table is {current, current, next}: one Upgrade moves the asset to the second
    // record, so the step on the card leads from current to next. The extra first record is needed
    // because a weapon at level 0 answers with its introduction instead of comparing records.
    Asset asset("Weapon");
    asset.m_Levels = {current, current, next};
    // at level 0 the first two records are the ones the card looks at
    if (level == 0) asset.m_Levels = {current, next};
    for (int i = 0; i < level; ++i) asset.Upgrade();
    return asset.GetNextLevelBonusDescription();
}

// Starts from a default record and applies the change if there is one. Calling an empty
// std::function throws, so the test before the call is what lets a row leave out its current
// record.
template <class Asset>
typename Asset::UpgradeItem Record(std::function<void(typename Asset::UpgradeItem&)> change = {}) {
    typename Asset::UpgradeItem record;
    if (change) change(record);
    return record;
}

// The text is kept as a function and not as a string, so the asset is built and upgraded inside
// the running test instead of while the static table is being filled.
struct CardCase {
    std::string name;
    std::function<std::string()> text;
    std::string expected;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

// Turns one row into a deferred CardText call. Asset has to be named at the call, since it can't
// be deduced from the generic lambdas. The current record comes last because many rows leave it at
// the defaults. The changes are captured by value, as the arguments are gone by the time the test
// runs.
template <class Asset>
CardCase Card(std::string name, int level, std::function<void(typename Asset::UpgradeItem&)> next, std::string expected,
              std::function<void(typename Asset::UpgradeItem&)> current = {}) {
    return {std::move(name),
            [level, next, current] { return CardText<Asset>(level, Record<Asset>(current), Record<Asset>(next)); },
            std::move(expected)};
}

// Fields that a row doesn't touch are equal in both records, so they produce no text. Rows that
// change two fields fix the order in which a weapon looks at them: HoseFaster alters interval and
// damage, and just the attack speed is named. Counts are given as differences, so going from 1 to
// 3 jets reads +2 Projectiles, in the plural.
const std::vector<CardCase> c_Cards = {
    // at level 0 every weapon introduces itself, whatever its first two records hold
    Card<Hose>("HoseIntroducesItself", 0, [](auto& n) { n.m_Projectiles = 3; }, "Powerful Water Jet Weapon"),
    Card<Hose>("HoseOneMoreJet", 1, [](auto& n) { n.m_Projectiles = 2; }, "+1 Projectile", [](auto& c) { c.m_Projectiles = 1; }),
    Card<Hose>("HoseTwoMoreJets", 1, [](auto& n) { n.m_Projectiles = 3; }, "+2 Projectiles", [](auto& c) { c.m_Projectiles = 1; }),
    Card<Hose>("HoseJetsBeforeDamage", 1, [](auto& n) { n.m_Projectiles = 2, n.m_Damage = 5; }, "+1 Projectile",
               [](auto& c) { c.m_Projectiles = 1; }),
    Card<Hose>("HoseFaster", 1, [](auto& n) { n.m_AttackInterval = 0.2f, n.m_Damage = 5; }, "+Attack Speed"),
    Card<Hose>("HoseHarder", 1, [](auto& n) { n.m_Damage = 5; }, "+Damage"),
    Card<Hose>("HoseSameStepSaysNothing", 2, [](auto&) {}, ""),
    Card<Bomb>("BombIntroducesItself", 0, [](auto& n) { n.m_Bombs = 1; }, "Powerful random bomb"),
    Card<Bomb>("BombOneMore", 1, [](auto& n) { n.m_Bombs = 2; }, "+1 Bomb", [](auto& c) { c.m_Bombs = 1; }),
    // more than one bomb: the bare count, no plus sign
    Card<Bomb>("BombTwoMoreWithoutPlus", 1, [](auto& n) { n.m_Bombs = 3; }, "2 Bombs", [](auto& c) { c.m_Bombs = 1; }),
    Card<Bomb>("BombCountBeforeDamage", 1, [](auto& n) { n.m_Bombs = 2, n.m_Damage = 9; }, "+1 Bomb",
               [](auto& c) { c.m_Bombs = 1; }),
    Card<Bomb>("BombCooldown", 1, [](auto& n) { n.m_Cooldown = 1, n.m_PoolDuration = 9; }, "-Cooldown"),
    Card<Bomb>("BombDamage", 1, [](auto& n) { n.m_Damage = 2; }, "+Damage"),
    Card<Bomb>("BombPool", 1, [](auto& n) { n.m_PoolDuration = 5, n.m_SlowMultiplier = 0.2f; }, "+Pool duration"),
    Card<Bomb>("BombSlow", 1, [](auto& n) { n.m_SlowMultiplier = 0.3f; }, "+Slow"),
    Card<Bomb>("BombSameStepSaysNothing", 1, [](auto&) {}, ""),
    Card<Fairy>("FairyIntroducesItself", 0, [](auto&) {}, "Fairy Companion"),
    Card<Fairy>("FairyOneMore", 1, [](auto& n) { n.m_Fairies = 2, n.m_Damage = 3; }, "+Fairy"),
    Card<Fairy>("FairyQuicker", 1, [](auto& n) { n.m_DamageInterval = 0.1f; }, "+Attack Speed"),
    Card<Fairy>("FairyHarder", 1, [](auto& n) { n.m_Damage = 3, n.m_TimeAttacking = 4; }, "+Damage"),
    Card<Fairy>("FairyRestsLess", 1, [](auto& n) { n.m_Cooldown = 0.5f; }, "-Cooldown"),
    Card<Fairy>("FairyAttacksLonger", 1, [](auto& n) { n.m_TimeAttacking = 4; }, "+Time Attacking"),
    Card<Fairy>("FairySameStepSaysNothing", 1, [](auto&) {}, ""),
    Card<Sprinkler>("SprinklerIntroducesItself", 0, [](auto&) {}, "Continuous damage clockwise"),
    Card<Sprinkler>("SprinklerQuicker", 1, [](auto& n) { n.m_AttackInterval = 0.5f, n.m_Range = 2; }, "+Attack Speed"),
    Card<Sprinkler>("SprinklerHarder", 1, [](auto& n) { n.m_Damage = 4; }, "+Damage"),
    Card<Sprinkler>("SprinklerWider", 1, [](auto& n) { n.m_Range = 1.2f; }, "+Range"),
    Card<Wave>("WaveIntroducesItself", 0, [](auto&) {}, "Tidal Wave"),
    Card<Wave>("WaveHarder", 1, [](auto& n) { n.m_Damage = 20; }, "+Damage", [](auto& c) { c.m_Damage = 10; }),
    // the tidal wave compares by direction: a worse step is not announced
    Card<Wave>("WaveWeakerSaysNothing", 1, [](auto& n) { n.m_Damage = 5; }, "", [](auto& c) { c.m_Damage = 10; }),
    Card<Wave>("WaveMoreOften", 1, [](auto& n) { n.m_Cooldown = 4; }, "-Cooldown", [](auto& c) { c.m_Cooldown = 5; }),
    Card<Wave>("WaveLessOftenSaysNothing", 1, [](auto& n) { n.m_Cooldown = 6; }, "", [](auto& c) { c.m_Cooldown = 5; }),
    Card<Shield>("ShieldIntroducesItself", 0, [](auto&) {}, "Add shield"),
    Card<Shield>("ShieldStronger", 1, [](auto& n) { n.m_HP = 30, n.m_Damage = 3; }, "+HP"),
    Card<Shield>("ShieldBackSooner", 1, [](auto& n) { n.m_Cooldown = -1; }, "-Cooldown"),
    Card<Shield>("ShieldBurstsHarder", 1, [](auto& n) { n.m_Damage = 20; }, "+Damage"),
};

// Needs no state of its own, because the row brings the call to make and the text to expect.
class WeaponCard : public ::testing::TestWithParam<CardCase> {};

// Calling text() is what builds the asset, climbs to the level and asks for the card, so no asset
// is shared between rows.
TEST_P(WeaponCard, NamesTheFirstImprovementOfTheStep) { EXPECT_EQ(GetParam().text(), GetParam().expected); }

// The last argument makes the name of each generated test. gtest wants these names unique and
// built from letters, digits and underscores, so two rows must not end up with the same one.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponCard, ::testing::ValuesIn(c_Cards), testsupport::CaseName());

TEST(WeaponCardTest, AWeaponAtItsMaximumHasNoNextCard) {
    Hose hose("Hose");
    // Two records give one possible step, so a single Upgrade reaches the last index and there is
    // no following record to describe.
    hose.m_Levels.resize(2);
    hose.Upgrade();
    ASSERT_TRUE(hose.IsAtMaxLevel());
    EXPECT_EQ(hose.GetNextLevelBonusDescription(), "");
}

// Loads the shipped data into an engine's registry and keeps a raw parse of the same file beside
// it. The expected weapon values come from that parse, so they need no change here when a number
// in upgrades.json is rebalanced.
class ShippedWeaponTables : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
        result = game::GameDataLoader::Load(c_ShippedAssets, engine.Assets());
        // A fatal failure in SetUp keeps gtest from running the test body, so the bodies can use
        // the loaded data without testing the load again.
        ASSERT_TRUE(result.Ok()) << result.Message();
        // The assignment copies the weapons part out of the temporary document. The references
        // that Check returns therefore point into a member that lives as long as the fixture.
        file = nlohmann::json::parse(std::ifstream(c_ShippedAssets / "upgrades.json"))["weapons"];
    }

    // Compares what the weapons have in common and returns the file's levels array, which the
    // caller then walks for the weapon's own fields. The asset's name is read from the table, as
    // it need not equal the key.
    template <class Asset>
    const nlohmann::json& Check(const Asset* asset, const char* key) {
        const nlohmann::json& table = file[key];
        EXPECT_NE(asset, nullptr) << key;
        // Compares addresses: the pointer in the loaded set and the asset registered under the
        // file's name must be one object, not two with equal contents.
        EXPECT_EQ(engine.Assets().Get<Asset>(table["name"].get<std::string>()), asset) << key;
        EXPECT_EQ(asset->Title(), table["title"].get<std::string>());
        EXPECT_EQ(asset->IconName(), table["icon"].get<std::string>());
        EXPECT_EQ(asset->ChanceToSort(), table["draw_weight"].get<int>());
        // The file holds the rarity as text, so the loaded value is turned back into its name for
        // the comparison.
        EXPECT_EQ(game::RarityLevelName(asset->Rarity()), table["rarity"].get<std::string>());
        EXPECT_EQ(asset->m_Levels.size(), table["levels"].size()) << key;
        EXPECT_EQ(asset->Level(), 0);
        // every step a player can take is worth a card
        Asset copy("Copy");
        // Upgrade changes the level, so the walk is done on a copy of the table and the loaded
        // asset stays at level 0.
        copy.m_Levels = asset->m_Levels;
        // A table of n records is asked for n - 1 cards. The last level is left out, because an
        // empty text is the right answer there.
        while (!copy.IsAtMaxLevel()) {
            EXPECT_FALSE(copy.GetNextLevelBonusDescription().empty()) << key << " from level " << copy.Level();
            copy.Upgrade();
        }
        return table["levels"];
    }

    // Declared before result, which points to assets in this engine's registry. Members are
    // destroyed in reverse order, so the pointers go first.
    engine::Engine engine;
    game::GameDataLoadResult result;
    nlohmann::json file;
};

TEST_F(ShippedWeaponTables, EveryValueOfTheFileLandsInItsWeaponsTable) {
    const game::WeaponUpgradeSet& weapons = result.data.weapons;
    // Each block checks the common part first and then goes through the levels by index, holding
    // record i against entry i of the file, so levels loaded in the wrong order would show.
    const auto& hose = Check(weapons.waterHose, "water_hose");
    // The reach belongs to the whole hose, so it is read beside the levels array; the sprinkler
    // below has a range in each level instead.
    EXPECT_FLOAT_EQ(weapons.waterHose->Range(), file["water_hose"]["range"].get<float>());
    for (size_t i = 0; i < hose.size(); ++i) {
        const auto& level = weapons.waterHose->m_Levels[i];
        EXPECT_EQ(level.Projectiles(), hose[i]["projectiles"].get<int>());
        // Fetched as float so that a value such as 0.1, which float and double store differently,
        // is compared at the precision of the record.
        EXPECT_FLOAT_EQ(level.AttackInterval(), hose[i]["attack_interval"].get<float>());
        EXPECT_FLOAT_EQ(level.Damage(), hose[i]["damage"].get<float>());
    }
    const auto& sprinkler = Check(weapons.sprinkler, "sprinkler");
    for (size_t i = 0; i < sprinkler.size(); ++i) {
        const auto& level = weapons.sprinkler->m_Levels[i];
        EXPECT_FLOAT_EQ(level.AttackInterval(), sprinkler[i]["attack_interval"].get<float>());
        EXPECT_FLOAT_EQ(level.Damage(), sprinkler[i]["damage"].get<float>());
        EXPECT_FLOAT_EQ(level.Range(), sprinkler[i]["range"].get<float>());
    }
    const auto& bomb = Check(weapons.nitrogenBomb, "nitrogen_bomb");
    // These three are single values for the whole weapon, while pool duration and slow multiplier
    // can differ from level to level.
    EXPECT_FLOAT_EQ(weapons.nitrogenBomb->DamageInterval(), file["nitrogen_bomb"]["damage_interval"].get<float>());
    EXPECT_FLOAT_EQ(weapons.nitrogenBomb->SlowEffectDuration(), file["nitrogen_bomb"]["slow_effect_duration"].get<float>());
    EXPECT_FLOAT_EQ(weapons.nitrogenBomb->Range(), file["nitrogen_bomb"]["range"].get<float>());
    for (size_t i = 0; i < bomb.size(); ++i) {
        const auto& level = weapons.nitrogenBomb->m_Levels[i];
        EXPECT_EQ(level.Bombs(), bomb[i]["bombs"].get<int>());
        EXPECT_FLOAT_EQ(level.Cooldown(), bomb[i]["cooldown"].get<float>());
        EXPECT_FLOAT_EQ(level.Damage(), bomb[i]["damage"].get<float>());
        EXPECT_FLOAT_EQ(level.PoolDuration(), bomb[i]["pool_duration"].get<float>());
        EXPECT_FLOAT_EQ(level.SlowMultiplier(), bomb[i]["slow_multiplier"].get<float>());
    }
    const auto& wave = Check(weapons.tsunami, "tsunami");
    for (size_t i = 0; i < wave.size(); ++i) {
        EXPECT_FLOAT_EQ(weapons.tsunami->m_Levels[i].Damage(), wave[i]["damage"].get<float>());
        EXPECT_FLOAT_EQ(weapons.tsunami->m_Levels[i].Cooldown(), wave[i]["cooldown"].get<float>());
    }
    const auto& fairy = Check(weapons.oceanFairy, "ocean_fairy");
    for (size_t i = 0; i < fairy.size(); ++i) {
        const auto& level = weapons.oceanFairy->m_Levels[i];
        EXPECT_EQ(level.Fairies(), fairy[i]["fairies"].get<int>());
        EXPECT_FLOAT_EQ(level.DamageInterval(), fairy[i]["damage_interval"].get<float>());
        EXPECT_FLOAT_EQ(level.Damage(), fairy[i]["damage"].get<float>());
        EXPECT_FLOAT_EQ(level.Cooldown(), fairy[i]["cooldown"].get<float>());
        EXPECT_FLOAT_EQ(level.TimeAttacking(), fairy[i]["time_attacking"].get<float>());
    }
    const auto& shield = Check(weapons.bubble, "bubble");
    EXPECT_FLOAT_EQ(weapons.bubble->ExplosionArea(), file["bubble"]["explosion_area"].get<float>());
    for (size_t i = 0; i < shield.size(); ++i) {
        EXPECT_FLOAT_EQ(weapons.bubble->m_Levels[i].HP(), shield[i]["hp"].get<float>());
        EXPECT_FLOAT_EQ(weapons.bubble->m_Levels[i].Cooldown(), shield[i]["cooldown"].get<float>());
        EXPECT_FLOAT_EQ(weapons.bubble->m_Levels[i].Damage(), shield[i]["damage"].get<float>());
    }
}

TEST_F(ShippedWeaponTables, TheWeaponPassivesArePairsWithPricesAndTheExtraProjectilesAreBought) {
    for (const game::PassiveUpgradePair* pair : {&result.data.damage, &result.data.attackSpeed, &result.data.range}) {
        // ASSERT, because the lines below read through both pointers.
        ASSERT_NE(pair->run, nullptr);
        ASSERT_NE(pair->permanent, nullptr);
        EXPECT_TRUE(pair->run->IsPercentage());
        // 1.0 is the factor that changes nothing, so neither half alters a weapon before its first
        // upgrade.
        EXPECT_FLOAT_EQ(pair->run->CurrentBonus().Value(), 1.0f);
        EXPECT_FLOAT_EQ(pair->permanent->CurrentBonus().Value(), 1.0f);
        EXPECT_GT(pair->permanent->NextBonus().Cost(), 0.0f);
    }
    ASSERT_NE(result.data.projectiles, nullptr);
    EXPECT_FALSE(result.data.projectiles->IsPercentage());
    // Extra projectiles are an amount to add and not a factor, so the neutral start is 0, and the
    // first bought level is worth one.
    EXPECT_FLOAT_EQ(result.data.projectiles->CurrentBonus().Value(), 0.0f);
    EXPECT_FLOAT_EQ(result.data.projectiles->NextBonus().Value(), 1.0f);
}

// One way to break the file and the single message it must lead to. The patch is applied to the
// shipped file, so the rest of the document stays valid and adds no messages of its own.
struct BrokenTable {
    std::string name;
    std::string patch;  // a JSON patch of the shipped upgrades.json
    std::string expected;
};

void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.name; }

// Patch paths and messages both count levels from 0: levels/4 is reported as levels[4].
// JetsThatFall uses 1, a valid count by itself, so it takes a comparison between levels to object
// to it. A replace or remove needs an existing target, otherwise the patch itself throws, so
// shortening a shipped table can break rows here before the reader is asked.
const std::vector<BrokenTable> c_Broken = {
    {"JetsThatFall", R"([{"op": "replace", "path": "/weapons/water_hose/levels/4/projectiles", "value": 1}])",
     "upgrades.json: weapons.water_hose.levels[4].projectiles: levels must not fall"},
    {"AHoseWithoutJets", R"([{"op": "replace", "path": "/weapons/water_hose/levels/1/projectiles", "value": 0}])",
     "upgrades.json: weapons.water_hose.levels[1].projectiles: must be at least 1 once the weapon is had"},
    {"HalfABomb", R"([{"op": "replace", "path": "/weapons/nitrogen_bomb/levels/2/bombs", "value": 1.5}])",
     "upgrades.json: weapons.nitrogen_bomb.levels[2].bombs: must be a whole number >= 0"},
    {"AnIntervalOfNothing", R"([{"op": "replace", "path": "/weapons/sprinkler/levels/3/attack_interval", "value": 0}])",
     "upgrades.json: weapons.sprinkler.levels[3].attack_interval: must be a number > 0"},
    {"ASlowThatSpeedsUp", R"([{"op": "replace", "path": "/weapons/nitrogen_bomb/levels/1/slow_multiplier", "value": 1.5}])",
     "upgrades.json: weapons.nitrogen_bomb.levels[1].slow_multiplier: must be a number from 0 to 1"},
    {"NoLevelToTake", R"([{"op": "replace", "path": "/weapons/tsunami/levels", "value": [{"damage": 0, "cooldown": 8}]}])",
     "upgrades.json: weapons.tsunami.levels: must hold at least 2 entries"},
    {"AMisspeltField", R"([{"op": "add", "path": "/weapons/bubble/levels/1/hitpoints", "value": 3}])",
     "upgrades.json: weapons.bubble.levels[1]: unknown field 'hitpoints'"},
    {"AHoseWithoutReach", R"([{"op": "replace", "path": "/weapons/water_hose/range", "value": 0}])",
     "upgrades.json: weapons.water_hose.range: must be a number > 0"},
    {"AWeaponLeftOut", R"([{"op": "remove", "path": "/weapons/ocean_fairy"}])",
     "upgrades.json: weapons.ocean_fairy: is missing"},
    {"AnUnknownWeapon", R"([{"op": "add", "path": "/weapons/cannon", "value": {}}])",
     "upgrades.json: weapons: unknown field 'cannon'"},
    {"NoWeaponsAtAll", R"([{"op": "remove", "path": "/weapons"}])", "upgrades.json: weapons: is missing"},
};

class BrokenWeaponTable : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenWeaponTable, IsReportedWithItsEntryAndItsFault) {
    const BrokenTable& c = GetParam();
    const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(c_ShippedAssets / "upgrades.json"));
    // The name given here is the one the expected messages begin with.
    game::JsonReader reader("upgrades.json");
    // patch returns a changed copy and dump turns it back into text for the reader. The result is
    // still well-formed JSON, so Parse has to succeed and the fault is left for Read to find.
    ASSERT_TRUE(reader.Parse(shipped.patch(nlohmann::json::parse(c.patch)).dump()));
    // Faults are gathered in the reader, so the outcome is taken from its list afterwards.
    game::UpgradesFile::Read(reader);
    // One fault must not bring follow-up messages with it. If there are more, the failure text
    // shows the second, which is the first one too many; if there are none, it stays empty.
    ASSERT_EQ(reader.Problems().size(), 1u) << (reader.Problems().empty() ? "" : reader.Problems()[1].Message());
    EXPECT_EQ(reader.Problems()[0].Message(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenWeaponTable, ::testing::ValuesIn(c_Broken), testsupport::CaseName());

TEST(WeaponTableNames, AWeaponNamedLikeAnotherAssetStopsTheLoad) {
    engine::testing::TempDirectory scratch;
    const std::filesystem::path assets = scratch.Path();
    // These two files are copied unchanged, so the clash of names is the one thing that differs
    // from the shipped data.
    for (const char* name : {"stages.json", "experience.json"}) std::filesystem::copy_file(c_ShippedAssets / name, assets / name);
    nlohmann::json upgrades = nlohmann::json::parse(std::ifstream(c_ShippedAssets / "upgrades.json"));
    upgrades["weapons"]["sprinkler"]["name"] = "UpgradeDamage";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load reads it.
    std::ofstream(assets / "upgrades.json") << upgrades.dump();
    // Starts empty and belongs to no engine, so the count at the end shows what the load left
    // behind and nothing else.
    engine::AssetRegistry registry;
    const game::GameDataLoadResult result = game::GameDataLoader::Load(assets, registry);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("weapons.sprinkler.name: the name 'UpgradeDamage' is already used by another asset"),
              std::string::npos)
        << result.Message();
    // A failed load is all or nothing: assets that had no fault of their own must not stay
    // registered either.
    EXPECT_EQ(registry.Count(), 0u);
}

}  // namespace
