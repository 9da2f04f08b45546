/*
 * Checks the game's data files from two sides: the shipped set must install and provide the
 * templates its enemies and stages need, and a damaged set must be refused with a message that
 * names the spot. The first test reads the result that the fixture's constructor has already
 * produced. The others copy the assets to a scratch directory, damage or remove one file there and
 * install from the copy, so the shipped files are never written to. The damages are rows of a
 * table, and a new rule of the loader is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/EnemyTuning.h"
#include "content/Templates.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

using nlohmann::json;
using EnemyName = game::EnemyInfo::EnemyName;

// Adds nothing to the fixture; its own name groups the tests that use the unchanged assets, which
// the fixture installs afresh for each test.
class ShippedContentTest : public ContentFixture {};

TEST_F(ShippedContentTest, LoadsAndHasATemplateForEveryKindTheStagesName) {
    // Has to be fatal: after a failed install data is null, and the next line dereferences it.
    ASSERT_TRUE(installed.Ok()) << installed.Message();
    const content::ContentData& data = *installed.data;
    engine::Resources& resources = engine.GetResources();
    for (int i = 0; i < game::EnemyInfo::c_EnemyNameCount; ++i) {
        // The cast relies on the enumerators running from 0 to c_EnemyNameCount - 1 without a gap.
        const auto name = static_cast<EnemyName>(i);
        const std::string path(game::EnemyInfo::NameOf(name));
        const auto family = content::EnemiesFile::FamilyOf(name);
        SCOPED_TRACE(path);
        // Checked in both directions: a kind with a family must have a template, and a name
        // without one must have none. Such a name has no tuning either, so the loop moves on.
        EXPECT_EQ(resources.HasTemplate(path), family.has_value());
        if (!family) continue;
        const content::EnemyTuning* tuning = data.enemies.Find(name);
        ASSERT_NE(tuning, nullptr);
        const bool shooter = *family == content::EnemyFamily::Shooter;
        const bool carrier = *family == content::EnemyFamily::BombCarrier;
        // The family decides which companion template exists besides the monster itself: a shooter
        // has a projectile, a bomb carrier an explosion, any other family a trail. Testing for
        // equality also catches a companion that should not be there.
        EXPECT_EQ(resources.HasTemplate(content::TemplatePaths::TrailOf(path)), !shooter && !carrier);
        EXPECT_EQ(resources.HasTemplate(content::TemplatePaths::ProjectileOf(path)), shooter);
        EXPECT_EQ(resources.HasTemplate(content::TemplatePaths::ExplosionOf(path)), carrier);
    }
    for (const char* path : {content::TemplatePaths::c_Coin, content::TemplatePaths::c_FloorBurned,
                             content::TemplatePaths::c_Smoke, content::TemplatePaths::c_FloatingText,
                             content::TemplatePaths::c_BombBlast,
                             content::TemplatePaths::c_WaterJet, content::TemplatePaths::c_WaterSplash,
                             content::TemplatePaths::c_WaterSpray, content::TemplatePaths::c_WetFloor,
                             content::TemplatePaths::c_WaterHoseDamage,
                             "Stage1_Environment", "Stage2_Environment", "Stage3_Environment"})
        EXPECT_TRUE(resources.HasTemplate(path)) << path;
    // exactly one boss kind, and no patch starts it
    EXPECT_TRUE(data.enemies.Find(EnemyName::Firespire_Boss)->boss);
    // A trail names the monster it starts, and that name is followed back into the same table. If
    // it led to a boss, a burning patch on the floor could bring one into the game.
    for (const auto& [name, tuning] : data.enemies.enemies)
        if (tuning.trail) {
            EXPECT_FALSE(data.enemies.Find(tuning.trail->startMonster)->boss);
        }
}

// ---- broken and inconsistent files ----

struct BrokenCase {
    // Shown through SCOPED_TRACE when a check fails, as the rows share one test and could not be
    // told apart otherwise.
    const char* what;
    const char* file;
    std::function<void(json&)> change;  // applied to the shipped file; null: the text below replaces it
    const char* text;
    std::vector<const char*> expected;  // every one of these is in the message
    // True when the fault must be found before anything is registered, so the test also demands an
    // engine without assets. It is false in the two rows where a stage or an upgrade refers to a
    // template or picture that does not exist; the engine's contents are not checked there.
    bool registryUntouched;
};

// Returns a reference into the document, so an assignment through it changes the file to be
// written. The name must match the shipped spelling: on a json object operator[] adds a missing
// key instead of failing, and the row would then test an extra entry.
json& EnemyEntry(json& file, const char* name) { return file["enemies"][name]; }

// The rows start from valid files, so the change is the only fault and the message can be
// foretold. Places in a message count from 0: the colour {1, 2, 0} is wrong at color[1], its
// second number. Expected texts may stop early where the exact wording does not matter, as with
// "nitrogen_bomb.travel_duration: ". A row needs either a change or a text.
const BrokenCase c_BrokenCases[] = {
    {"not JSON", "enemies.json", nullptr, "{ \"enemies\": ", {"enemies.json: is not valid JSON"}, true},
    {"a kind left out", "enemies.json", [](json& j) { j["enemies"].erase("Ember"); },
     nullptr, {"enemies.json: enemies.Ember: is missing"}, true},
    {"no life", "enemies.json", [](json& j) { EnemyEntry(j, "Firespire")["life"] = -1; },
     nullptr, {"enemies.json: enemies.Firespire.life: must be a number > 0"}, true},
    {"a patch that starts a boss", "enemies.json",
     [](json& j) { EnemyEntry(j, "Firespire")["trail"]["start_monster"] = "Firespire_Boss"; }, nullptr,
     {"enemies.json: enemies.Firespire.trail.start_monster: starts 'Firespire_Boss', a boss"}, true},
    {"a patch that starts nothing known", "enemies.json",
     [](json& j) { EnemyEntry(j, "Flamering")["trail"]["start_monster"] = "Dragon"; }, nullptr,
     {"enemies.Flamering.trail.start_monster: unknown enemy 'Dragon'"}, true},
    {"a shooter with a trail", "enemies.json", [](json& j) { EnemyEntry(j, "Sparky")["trail"] = json::object(); },
     nullptr, {"enemies.json: enemies.Sparky: unknown field 'trail'"}, true},
    {"a pillar that moves", "enemies.json", [](json& j) { EnemyEntry(j, "FirePillar")["speed"] = 1; },
     nullptr, {"enemies.FirePillar.speed: must be 0 for a monster that does not move"}, true},
    {"a chance above 1 and a shot without speed", "enemies.json",
     [](json& j) {
         // Two faults in one file, and both must be in the message: the check goes on after the
         // first one. 1.5 is above the range of 0 to 1, and a speed of 0 is not greater than 0.
         EnemyEntry(j, "Firespire")["trail"]["chance_to_start_monster"] = 1.5;
         EnemyEntry(j, "Ember")["projectile"]["speed"] = 0;
     },
     nullptr,
     {"enemies.Firespire.trail.chance_to_start_monster: must be a number from 0 to 1",
      "enemies.Ember.projectile.speed: must be a number > 0"},
     true},
    {"a bomb carrier without its bomb", "enemies.json", [](json& j) { EnemyEntry(j, "Bombstill").erase("bomb"); },
     nullptr, {"enemies.json: enemies.Bombstill.bomb: is missing"}, true},
    {"a bomb that goes off before it is near", "enemies.json",
     [](json& j) { EnemyEntry(j, "Bombirat")["bomb"]["activation_distance"] = 50; }, nullptr,
     {"enemies.json: enemies.Bombirat.bomb.activation_distance: must be a number from 0.5 to 20"}, true},
    {"an unknown movement", "enemies.json",
     [](json& j) { EnemyEntry(j, "Firespire")["movement"]["kind"] = "teleport"; }, nullptr,
     {"enemies.Firespire.movement.kind: unknown movement 'teleport'"}, true},
    {"a colour out of range", "enemies.json", [](json& j) { EnemyEntry(j, "Ember")["color"] = {1, 2, 0}; },
     nullptr, {"enemies.Ember.color[1]: must be a number from 0 to 1"}, true},
    {"a camera under the floor", "player.json", [](json& j) { j["camera"]["offset"] = {0, -3, -9}; },
     nullptr, {"player.json: camera.offset: must put the camera above the firefighter"}, true},
    {"a life that is not a number", "player.json", [](json& j) { j["max_life"] = "lots"; },
     nullptr, {"player.json: max_life: must be a number > 0"}, true},
    {"a body too big", "player.json", [](json& j) { j["collider_radius"] = 0.8; },
     nullptr, {"player.json: collider_radius: must be a number from 0 to 0.5"}, true},
    {"a stage too small", "scenery.json", [](json& j) { j["sceneries"][0]["size"] = {3, 40}; },
     nullptr, {"scenery.json: sceneries[0].size[0]: must be a number from 10 to 400"}, true},
    {"a building through the wall", "scenery.json",
     [](json& j) { j["sceneries"][0]["buildings"][0]["position"] = {18, 0}; }, nullptr,
     {"scenery.json: sceneries[0].buildings[0].position: the building 'Bakery' must stand at least 3 inside the walls"},
     true},
    {"a building with too many fires and none", "scenery.json",
     [](json& j) {
         // One past each end of the allowed range of 1 to 8, in different sceneries, so the
         // indices in the two messages must differ as well.
         j["sceneries"][0]["buildings"][1]["fires"] = 9;
         j["sceneries"][1]["buildings"][0]["fires"] = 0;
     },
     nullptr,
     {"scenery.json: sceneries[0].buildings[1].fires: must be at most 8",
      "scenery.json: sceneries[1].buildings[0].fires: must be a whole number >= 1"},
     true},
    {"a scenery the stages need is gone", "scenery.json", [](json& j) { j["sceneries"].erase(1); },
     nullptr, {"stages.json: stages[1].environment: no template 'Stage2_Environment'"}, false},
    {"an upgrade icon nobody draws", "upgrades.json", [](json& j) { j["coins"]["run"]["icon"] = "Icons/Cion"; },
     nullptr, {"upgrades.json: UpgradeCoins: no picture 'Icons/Cion' for its icon"}, false},
    {"a nozzle under the floor", "weapons.json", [](json& j) { j["water_hose"]["nozzle"] = {0.3, -1, 0.3}; },
     nullptr, {"weapons.json: water_hose.nozzle: must hold the nozzle above the floor"}, true},
    {"an aim that never turns", "weapons.json", [](json& j) { j["water_hose"]["aim_speed"] = 0; },
     nullptr, {"weapons.json: water_hose.aim_speed: must be a number > 0"}, true},
    {"an unknown aim", "weapons.json", [](json& j) { j["water_hose"]["target_priority"] = "NEAREST"; },
     nullptr, {"weapons.json: water_hose.target_priority: unknown priority 'NEAREST'"}, true},
    {"a sprinkler without arms", "weapons.json", [](json& j) { j["sprinkler"]["arms"] = 0; },
     nullptr, {"weapons.json: sprinkler.arms: must be a whole number >= 1"}, true},
    {"a bomb that never comes down", "weapons.json", [](json& j) { j["nitrogen_bomb"]["travel_duration"] = 0; },
     nullptr, {"weapons.json: nitrogen_bomb.travel_duration: "}, true},
    {"a wave narrower than it starts", "weapons.json", [](json& j) { j["tidal_wave"]["max_radius"] = 0.2; },
     nullptr, {"weapons.json: tidal_wave.max_radius: "}, true},
    {"fairies without reach", "weapons.json", [](json& j) { j["fairies"]["range"] = -1; },
     nullptr, {"weapons.json: fairies.range: "}, true},
    {"a stream of one drop", "weapons.json", [](json& j) { j["water_hose"]["stream_points"] = 1; },
     nullptr, {"weapons.json: water_hose.stream_points: must be a whole number >= 2"}, true},
    {"a wet floor that never dries", "weapons.json", [](json& j) { j["water_hose"]["wet_floor"]["decay_factor"] = 0; },
     nullptr, {"weapons.json: water_hose.wet_floor.decay_factor: must be a number > 0"}, true},
    {"a monster without a weight for the aim", "enemies.json", [](json& j) { EnemyEntry(j, "Sparky").erase("target_priority"); },
     nullptr, {"enemies.json: enemies.Sparky.target_priority: is missing"}, true},
    {"the game's own data broken", "stages.json", [](json& j) { j["stages"][0]["waves"][0]["time_to_spawn"] = -2; },
     nullptr, {"stages.json: stages[0].waves[0].time_to_spawn: must be a number >= 0"}, true},
};

// Takes only the files directly in the assets directory and skips its subdirectories. The target
// must exist and be empty, because copy_file fails on a file that is already there.
void CopyAssets(const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(DOUSE_ASSETS_DIR))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

// Damages one copied file in place. With a change the JSON is parsed, altered and written back;
// without one the row's text replaces the whole content, which is the only way to get a file that
// is not JSON. In that case text must not be null, since a std::string can't be assigned from a
// null pointer.
void Rewrite(const std::filesystem::path& file, const BrokenCase& broken) {
    std::string text;
    if (broken.change) {
        // Lives only in this block, so the file is closed again before it is opened for writing
        // below.
        std::ifstream in(file);
        json document = json::parse(in);
        broken.change(document);
        text = document.dump(2);
    } else {
        text = broken.text;
    }
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before the install reads it.
    std::ofstream(file, std::ios::trunc) << text;
}

// Each row gets its own copy of the assets and its own engine, so neither a damage nor a
// registered template carries over to the next row.
TEST(BrokenContentTest, ABrokenFileStopsTheStartNamingTheFileTheEntryAndTheProblem) {
    for (const BrokenCase& broken : c_BrokenCases) {
        SCOPED_TRACE(broken.what);
        douse_test::ScratchDirectory data;
        // Declared before the engine that saves into it: locals are destroyed in reverse order, so
        // the directory outlives the engine.
        douse_test::ScratchDirectory save;
        CopyAssets(data.Path());
        Rewrite(data.Path() / broken.file, broken);

        engine::Engine engine(ConfigFor(save.Path(), 1));
        content::ContentInstallResult result = content::GameContent::Install(engine, data.Path());
        // These checks are not fatal, because an ASSERT would leave the whole test, skipping the
        // remaining rows and the reset at the end of the loop.
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.data, nullptr) << "the game scene was registered";
        const std::string message = result.Message();
        for (const char* expected : broken.expected) EXPECT_NE(message.find(expected), std::string::npos) << message;
        if (broken.registryUntouched) {
            EXPECT_EQ(engine.Assets().Count(), 0u) << "assets were made from a broken set of files";
            EXPECT_FALSE(engine.GetResources().HasTemplate("Firespire"));
        }
        // Layer collisions are reset through a static call and do not belong to this engine
        // object, so they are put back before the next row builds its own. The local variable does
        // not hide the namespace: before a :: only namespaces and types are looked up.
        engine::Physics::ResetLayerCollisions();
    }
}

// Separate from the table because Rewrite always leaves a file behind, and here there must be
// none. The other files are intact, so the message can only be about the one removed.
TEST(BrokenContentTest, AMissingFileIsNamed) {
    douse_test::ScratchDirectory data;
    douse_test::ScratchDirectory save;
    CopyAssets(data.Path());
    std::filesystem::remove(data.Path() / "player.json");
    engine::Engine engine(ConfigFor(save.Path(), 1));
    content::ContentInstallResult result = content::GameContent::Install(engine, data.Path());
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("player.json: can't be read"), std::string::npos) << result.Message();
}

}  // namespace
}  // namespace contenttest
