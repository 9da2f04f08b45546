/*
 * Builds the game scene from the installed content and checks it from the outside: a run starts
 * without logged trouble, components hold the same instances the container resolves, and the HUD,
 * firefighter, stage and enemies are set up as the content says. The scene tests load first and
 * then advance time in fixed steps, because what they look at depends on whether the menu, the
 * camera's glide or the run is current. The layer test needs just the installed collision rules
 * and loads no scene. The enemy test walks a table that pairs a kind with its class and movement,
 * spawns it through the spawner and compares the result with the table and the installed data.
 */
#include <gtest/gtest.h>

#include "content/EnemyTuning.h"
#include "content/PhysicsLayers.h"
#include "content/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyEmber.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFirePillar.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/EnemyFlamering.h"
#include "game/enemies/EnemyMovementFollow.h"
#include "game/enemies/EnemyMovementRandom.h"
#include "game/enemies/EnemySparky.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/TemplateFactory.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

using content::PhysicsLayers;
using EnemyName = game::EnemyInfo::EnemyName;

class GameSceneTest : public ContentFixture {};

TEST_F(GameSceneTest, LoadsAndStartsTheRunWithoutAnErrorOrWarning) {
    // Created before the load, so trouble logged while the scene is built counts as well as
    // trouble during the run.
    engine::LogCapture log;
    LoadGame();
    PressPlay();
    RunFor(3.0f);  // the start after the camera's glide, the first wave after two more
    EXPECT_TRUE(Troubles(log).empty()) << testing::PrintToString(Troubles(log));
    EXPECT_GT(controller()->StartTime(), 0.0f);
    EXPECT_EQ(spawner()->Wave(), 1);
    EXPECT_GT(spawner()->EnemiesInGameCount(), 0);
}

TEST_F(GameSceneTest, EveryComponentGetsTheSingleInstancesOfTheScene) {
    LoadGame();
    engine::Container& c = container();
    auto* controllerInstance = c.TryResolve<game::GameController>();
    // The ASSERT checks end the test at a null, since the comparisons further down dereference
    // these pointers.
    ASSERT_NE(controllerInstance, nullptr);
    ASSERT_NE(spawner(), nullptr);
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(c.TryResolve<game::CameraFeedbacks>(), nullptr);
    ASSERT_NE(c.TryResolve<game::CameraModeChanger>(), nullptr);
    ASSERT_NE(c.TryResolve<game::CameraZoom>(), nullptr);
    ASSERT_NE(c.TryResolve<game::TemplateFactory>(), nullptr);
    ASSERT_NE(c.TryResolve<game::TemplateByPathFactory>(), nullptr);
    // the player's life is the one on the player's own object
    ASSERT_EQ(life(), player()->GetGameObject().GetComponent<game::PlayerLife>());

    // These compare addresses, so a second instance of the same class would fail even if it were
    // set up identically.
    EXPECT_EQ(controllerInstance->m_SpawnController.Get(), spawner());
    EXPECT_EQ(controllerInstance->m_PlayerLife.Get(), life());
    EXPECT_EQ(controllerInstance->m_CameraZoom.Get(), c.TryResolve<game::CameraZoom>());
    EXPECT_EQ(spawner()->m_Player.Get(), player());
    EXPECT_EQ(spawner()->m_GameController.Get(), controllerInstance);
    // These references just have to be set; which object they point to is not compared.
    EXPECT_TRUE(spawner()->m_Factory && spawner()->m_TimeCounter && spawner()->m_WaveCounter &&
                spawner()->m_KillCounter && spawner()->m_FireKillCounter && spawner()->m_CanvasDebug);
    EXPECT_EQ(life()->m_GameController.Get(), controllerInstance);
    EXPECT_TRUE(life()->m_HealthFill && life()->m_HealthBackFill && life()->m_HealthContainer && life()->m_HealthCanvas &&
                life()->m_PlayerRenderer && life()->m_HatRenderer);

    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(c.TryResolve<game::CameraZoom>()->m_Camera.Get(), main);
    EXPECT_NE(scene().FindSystem<engine::EventSystem>(), nullptr);
}

TEST_F(GameSceneTest, TheHudShowsItsCountersAndTheHealthBarOnlyOnceTheRunStarts) {
    LoadGame();
    // One frame passes first, so a canvas that the first update switches on would be caught here.
    Frames(1);
    EXPECT_FALSE(spawner()->m_CanvasDebug->ActiveSelf());
    EXPECT_FALSE(life()->m_HealthCanvas->ActiveSelf());
    PressPlay();
    RunFor(3.1f);  // the glide, then two seconds of the run
    EXPECT_TRUE(spawner()->m_CanvasDebug->ActiveSelf());
    EXPECT_TRUE(life()->m_HealthCanvas->ActiveSelf());
    EXPECT_EQ(spawner()->m_WaveCounter->Text(), "Wave 1");
    // The glide takes about one second of the 3.1, which leaves about 2.1 on the run's clock. The
    // spare tenth keeps it past the two-second mark.
    EXPECT_EQ(spawner()->m_TimeCounter->Text(), "00:02");
}

TEST_F(GameSceneTest, TheFirefighterAndTheStageHaveTheirLooksAndBodies) {
    LoadGame();
    Frames(1);  // the spawner makes the stage's scenery before the first frame
    engine::GameObject& root = player()->GetGameObject();
    EXPECT_EQ(root.Layer(), PhysicsLayers::c_Player);
    ASSERT_NE(root.GetComponent<engine::Rigidbody>(), nullptr);
    auto* body = root.GetComponent<engine::SphereCollider>();
    ASSERT_NE(body, nullptr);
    // The body has to be solid, because the end of this test expects it to rest on the floor.
    EXPECT_FALSE(body->IsTrigger());
    std::vector<std::string> meshes;
    // The names are compared as one ordered list, so an extra, missing or reordered child mesh
    // fails, and both sprays must be present.
    for (auto* mesh : root.GetComponentsInChildren<engine::MeshHolder>()) meshes.push_back(mesh->Mesh());
    // the hose's nozzle and the sprinkler's head and sprays are there until the weapons hide
    // themselves to wait for the run's grant (the tidal wave's water has left the firefighter, the
    // bubble shows only while it stands)
    EXPECT_EQ(meshes, (std::vector<std::string>{"Firefighter", "FirefighterHat", "Hose", "Sprinkler", "SprinklerSpray",
                                                "SprinklerSpray"}));
    // the figure flashes when hurt
    for (auto* renderer : root.GetTransform().Find("Model")->GetGameObject().GetComponentsInChildren<engine::Renderer>())
        EXPECT_TRUE(renderer->DrawnMaterial()->HasFloat("_damageOpacity"));

    // The counts back up the checks inside the loop: if no mesh had the expected name, those
    // checks would not run and the test would pass without having looked at a floor or wall.
    int grounds = 0, walls = 0;
    for (auto* mesh : scene().FindComponents<engine::MeshHolder>()) {
        engine::GameObject& object = mesh->GetGameObject();
        if (mesh->Mesh() == "Ground") {
            ++grounds;
            EXPECT_EQ(object.Layer(), PhysicsLayers::c_Ground);
            EXPECT_NE(object.GetComponent<engine::BoxCollider>(), nullptr);
        } else if (mesh->Mesh() == "StageBounds") {
            ++walls;
            EXPECT_EQ(object.Layer(), PhysicsLayers::c_Bounds);
            EXPECT_NE(object.GetComponent<engine::BoxCollider>(), nullptr);
        }
    }
    EXPECT_EQ(grounds, 1);
    EXPECT_EQ(walls, 4);
    // it stands on the floor and stays there
    RunFor(1.0f);
    // The tolerance works both ways, so sinking through the floor fails just as being pushed up
    // from it does.
    EXPECT_NEAR(root.GetTransform().Position().y, 0.0f, 0.05f);
}

TEST_F(GameSceneTest, TheLayersMeetOnlyWhereTheyMust) {
    // Without a successful install the collision rules asked about below would not be the
    // content's.
    ASSERT_TRUE(installed.Ok());
    struct Meeting {
        int a, b;
        bool meet;
    };
    const Meeting c_Meetings[] = {
        {PhysicsLayers::c_Player, PhysicsLayers::c_Ground, true},
        {PhysicsLayers::c_Player, PhysicsLayers::c_Enemy, true},
        {PhysicsLayers::c_Player, PhysicsLayers::c_Projectile, true},
        {PhysicsLayers::c_Player, PhysicsLayers::c_FirePatch, true},
        {PhysicsLayers::c_Player, PhysicsLayers::c_Collectable, true},
        {PhysicsLayers::c_Player, PhysicsLayers::c_Bounds, true},
        {PhysicsLayers::c_Enemy, PhysicsLayers::c_Enemy, true},
        // monsters come in from beyond the walls and have no gravity
        {PhysicsLayers::c_Enemy, PhysicsLayers::c_Bounds, false},
        {PhysicsLayers::c_Enemy, PhysicsLayers::c_Ground, false},
        // the thousands of patches touch nothing but the firefighter
        {PhysicsLayers::c_FirePatch, PhysicsLayers::c_FirePatch, false},
        {PhysicsLayers::c_FirePatch, PhysicsLayers::c_Enemy, false},
        {PhysicsLayers::c_FirePatch, PhysicsLayers::c_Ground, false},
        {PhysicsLayers::c_Projectile, PhysicsLayers::c_Enemy, false},
        {PhysicsLayers::c_Collectable, PhysicsLayers::c_Enemy, false},
        {PhysicsLayers::c_Effect, PhysicsLayers::c_Player, false},
    };
    // Each pair is asked in both orders, so a rule set for one direction alone fails. The message
    // gives the layer numbers in the order asked, which shows the direction at fault.
    for (const Meeting& m : c_Meetings) {
        EXPECT_EQ(engine::Physics::LayersCollide(m.a, m.b), m.meet) << m.a << " and " << m.b;
        EXPECT_EQ(engine::Physics::LayersCollide(m.b, m.a), m.meet) << m.b << " and " << m.a;
    }
}

// The class, body and movement each kind of enemy must have.
struct KindCase {
    EnemyName name;
    // A plain function pointer lets one table hold checks for different classes; each row fills it
    // with an instantiation of Is.
    bool (*isKind)(game::EnemyBase*);
    content::MovementKind movement;
};

// True for T and for classes derived from it, false for a null pointer.
template <class T>
bool Is(game::EnemyBase* enemy) {
    return dynamic_cast<T*>(enemy) != nullptr;
}

// The four Firespire kinds share a class and movement; the test tells the boss apart by name.
// FirePillar is the one row without movement, so it alone is expected to be kinematic. A kind
// without a row here is not checked.
const KindCase c_Kinds[] = {
    {EnemyName::Firespire, Is<game::EnemyFire>, content::MovementKind::Follow},
    {EnemyName::Firespire_Fast, Is<game::EnemyFire>, content::MovementKind::Follow},
    {EnemyName::Firespire_Brute, Is<game::EnemyFire>, content::MovementKind::Follow},
    {EnemyName::Firespire_Boss, Is<game::EnemyFire>, content::MovementKind::Follow},
    {EnemyName::Flamering, Is<game::EnemyFlamering>, content::MovementKind::Random},
    {EnemyName::FirePillar, Is<game::EnemyFirePillar>, content::MovementKind::None},
    {EnemyName::Sparky, Is<game::EnemySparky>, content::MovementKind::Random},
    {EnemyName::Ember, Is<game::EnemyEmber>, content::MovementKind::Follow},
};

TEST_F(GameSceneTest, EveryEnemyKindComesFromItsTemplateReadyToPlay) {
    StartRun();
    // Starts after the run has begun, so it judges what the spawns and the seconds after them log,
    // not the loading.
    engine::LogCapture log;
    for (const KindCase& kind : c_Kinds) {
        // This one string is the key the template is loaded by, the name the spawned object must
        // carry and the name of one of its meshes.
        const std::string name(game::EnemyInfo::NameOf(kind.name));
        SCOPED_TRACE(name);
        auto* templateEnemy = engine.GetResources().Load<game::EnemyBase>(name);
        ASSERT_NE(templateEnemy, nullptr);
        // No frame runs inside the loop, so the checks below see the enemy as the spawner left it.
        // That is why the height can be compared with exactly zero, and why enemies can share one
        // spot.
        game::EnemyBase* enemy = spawner()->SpawnEnemy(templateEnemy, engine::vec3(6.0f, 0.0f, 6.0f), false);
        ASSERT_NE(enemy, nullptr);
        engine::GameObject& object = enemy->GetGameObject();
        EXPECT_TRUE(kind.isKind(enemy));
        EXPECT_EQ(object.Name(), name);
        EXPECT_EQ(object.Layer(), PhysicsLayers::c_Enemy);
        EXPECT_EQ(enemy->IsBoss(), kind.name == EnemyName::Firespire_Boss);
        auto* damage = object.GetComponent<game::EnemyDamage>();
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->m_Player.Get(), player());
        // Presence must equal the table's answer, so an unwanted movement component fails as a
        // missing one does. For FirePillar both comparisons expect none.
        EXPECT_EQ(object.GetComponent<game::EnemyMovementFollow>() != nullptr,
                  kind.movement == content::MovementKind::Follow);
        EXPECT_EQ(object.GetComponent<game::EnemyMovementRandom>() != nullptr,
                  kind.movement == content::MovementKind::Random);
        auto* body = object.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->UseGravity());
        EXPECT_EQ(body->IsKinematic(), kind.movement == content::MovementKind::None);
        // Axis 1 is y, the height. Sparky, for example, must be non-kinematic with y frozen, while
        // FirePillar must be kinematic with y not frozen.
        EXPECT_EQ(body->IsFrozenAlong(1), kind.movement != content::MovementKind::None) << "walks the floor";
        EXPECT_EQ(object.GetTransform().Position().y, 0.0f) << "placed on the floor";
        bool ownMesh = false;
        for (auto* mesh : object.GetComponentsInChildren<engine::MeshHolder>()) ownMesh = ownMesh || mesh->Mesh() == name;
        EXPECT_TRUE(ownMesh) << "no mesh named after the kind";
        EXPECT_NE(enemy->m_ModelRenderer, nullptr);
        // An exact match, so a fresh enemy must have the installed life unscaled, even with a run
        // under way.
        EXPECT_EQ(enemy->MaxLife(), installed.data->enemies.Find(kind.name)->life);
    }
    RunFor(3.0f);  // they move, shoot, leave patches and scorch the floor
    EXPECT_TRUE(Troubles(log).empty()) << testing::PrintToString(Troubles(log));
}

}  // namespace
}  // namespace contenttest
