/*
 * Plays the hose inside the game's own scene and content rather than on hand-made objects. Apart
 * from the check of the collision layers, the tests load or start a run, let frames pass and judge
 * the hose by what the spawner's kill counters and the landing point of the water show. The last
 * one hands the engine to the headless runner and reads only its summary.
 */
#include <gtest/gtest.h>

#include "content/HeadlessRun.h"
#include "content/PhysicsLayers.h"
#include "engine/physics/Physics.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WeaponAOEWaterHose.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponWaterHose.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

using content::PhysicsLayers;
using engine::vec3;

// The game's own scene and content, with the hose as the firefighter carries it.
class WaterHoseInPlay : public ContentFixture {
protected:
    // The search includes hidden objects, since the hose is inactive until the run starts and
    // would not be found otherwise. Gives null when the scene has no hose.
    game::WeaponWaterHose* Hose() {
        auto hoses = scene().FindComponents<game::WeaponWaterHose>(true);
        return hoses.empty() ? nullptr : hoses.front();
    }
    game::EnemyBase* Spawn(const char* kind, vec3 position) {
        return spawner()->SpawnEnemy(engine.GetResources().Load<game::EnemyBase>(kind), position, true);
    }
};

TEST_F(WaterHoseInPlay, TheHoseWaitsHiddenUntilTheRunGrantsItsFirstJet) {
    LoadGame();
    Frames(3);
    game::WeaponWaterHose* hose = Hose();
    ASSERT_NE(hose, nullptr);
    EXPECT_FALSE(hose->GetGameObject().ActiveSelf());
    EXPECT_EQ(hose->m_WeaponUpgrade->Level(), 0);
    PressPlay();
    RunFor(1.1f);  // the run starts
    EXPECT_TRUE(hose->GetGameObject().ActiveSelf());
    // The hose was at level 0 before Play was pressed, so this level comes from the start of the
    // run, not from the loaded content.
    EXPECT_EQ(hose->m_WeaponUpgrade->Level(), 1);
    EXPECT_EQ(hose->WaterJets().size(), 1u);
    EXPECT_EQ(scene().FindComponents<game::WeaponAOEWaterHose>().size(), 1u);
}

TEST_F(WaterHoseInPlay, TheWeaponsReachMeetsMonstersAndPatchesOnly) {
    for (int layer : {PhysicsLayers::c_Enemy, PhysicsLayers::c_FirePatch})
        EXPECT_TRUE(engine::Physics::LayersCollide(PhysicsLayers::c_Weapon, layer)) << layer;
    // The second half matters as much as the first: a setup in which all layers collide would pass
    // the loop above.
    for (int layer : {PhysicsLayers::c_Player, PhysicsLayers::c_Ground, PhysicsLayers::c_Projectile,
                      PhysicsLayers::c_Collectable, PhysicsLayers::c_Weapon})
        EXPECT_FALSE(engine::Physics::LayersCollide(PhysicsLayers::c_Weapon, layer)) << layer;
}

TEST_F(WaterHoseInPlay, AMonsterThatComesNearIsAimedAtDousedAndKilled) {
    StartRun();
    const vec3 at = player()->GetTransform().Position() + vec3(3.5f, 0, 0);
    game::EnemyBase* monster = Spawn("Firespire_Brute", at);
    ASSERT_NE(monster, nullptr);
    engine::Ref<game::EnemyBase> ref(monster);
    game::WeaponWaterHose* hose = Hose();
    auto* aim = hose->GetGameObject().GetComponent<game::WeaponAutoAim>();
    const int kills = spawner()->KillCount();
    bool aimed = false, landedOnIt = false;
    // Up to 600 frames, 10 s at 60 a second, and it stops at the first kill.
    for (int frame = 0; frame < 60 * 10 && spawner()->KillCount() == kills; ++frame) {
        Frames(1);
        // Frames in which the aim is on something else, or the monster is already switched off,
        // say nothing about where the water should land and are skipped.
        if (aim->EnemyTarget() != monster || !monster->GetGameObject().ActiveSelf()) continue;
        aimed = true;
        const vec3 landing = hose->WaterJets()[0]->DamageArea()->GetTransform().Position();
        const vec3 feet = monster->GetTransform().Position();
        // Measured in the floor plane, with the height left out. One frame within 1 unit is
        // enough, and the flag then stays set.
        landedOnIt = landedOnIt || glm::length(vec3(landing.x - feet.x, 0, landing.z - feet.z)) < 1.0f;
    }
    EXPECT_TRUE(aimed);
    EXPECT_TRUE(landedOnIt) << "the stream lands where the monster stands";
    EXPECT_GT(spawner()->KillCount(), kills) << "the water put it out";
}

TEST_F(WaterHoseInPlay, APatchItDousesIsPutOutAsAFireKillBeforeItBurnsOut) {
    StartRun();
    game::EnemyBase* patch = Spawn("Firespire_Trail", player()->GetTransform().Position() + vec3(0, 0, 2.5f));
    ASSERT_NE(dynamic_cast<game::EnemyFireTrail*>(patch), nullptr);
    bool putOut = false;
    // Asked at the moment of death, because OnDead alone does not tell a patch that was put out
    // from one that burned out.
    engine::Subscription watch = patch->OnDead.Connect([&](game::EnemyBase* dead) { putOut = dead->WasKilled(); });
    const int fireKills = spawner()->FireKillCount();
    RunFor(1.0f);  // well before it would burn out by itself
    EXPECT_TRUE(putOut);
    EXPECT_GT(spawner()->FireKillCount(), fireKills);
}

// The run as the headless runner plays it: the hose alone keeps the firefighter alive a while and
// puts out monsters and patches.
TEST_F(WaterHoseInPlay, InTheAutopilotsRunTheHoseKillsMonstersAndPutsOutFires) {
    ASSERT_TRUE(installed.Ok()) << installed.Message();
    content::HeadlessRunOptions options;
    // 2700 frames, 45 s at 60 a second. The run is cut off there, which is why the result expected
    // below is Unfinished.
    options.frames = 60 * 45;
    const content::RunSummary summary = content::HeadlessRun::Play(engine, options);
    // The counts are held against floors, not exact figures, so a change of balance passes as long
    // as the hose still does its work.
    EXPECT_GT(summary.kills, 20) << summary.ToLine();
    EXPECT_GT(summary.fireKills, 20) << summary.ToLine();
    EXPECT_GT(summary.coinsGained, 0.0f) << summary.ToLine();
    EXPECT_EQ(summary.result, content::RunSummary::Result::Unfinished) << "alive after 45 s: " << summary.ToLine();
}

}  // namespace
}  // namespace contenttest
