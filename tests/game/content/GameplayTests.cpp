#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/collectable/CollectableCoin.h"
#include "game/data/SpawnData.h"
#include "game/data/SpawnInfo.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/ui/UICoin.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

class GameplayTest : public ContentFixture {
protected:
    std::vector<game::EnemyBase*> Monsters() {
        std::vector<game::EnemyBase*> out;
        for (const auto& ref : spawner()->EnemiesInGame())
            if (game::EnemyBase* e = ref.Get(); e && !dynamic_cast<game::EnemyFireTrail*>(e)) out.push_back(e);
        return out;
    }
    std::vector<game::EnemyFireTrail*> Patches() {
        std::vector<game::EnemyFireTrail*> out;
        for (const auto& ref : spawner()->EnemiesInGame())
            if (auto* e = dynamic_cast<game::EnemyFireTrail*>(ref.Get())) out.push_back(e);
        return out;
    }
    std::vector<game::CollectableCoin*> CoinsOnTheFloor() {
        std::vector<game::CollectableCoin*> out;
        for (auto* coin : scene().FindComponents<game::CollectableCoin>())
            if (!coin->IsCollecting()) out.push_back(coin);
        return out;
    }
    game::EnemyBase* Spawn(const char* kind, engine::vec3 position) {
        return spawner()->SpawnEnemy(engine.GetResources().Load<game::EnemyBase>(kind), position, false);
    }
};

// A crowd that corners the firefighter shoves it from every side and from below (monsters float and
// tilt as they chase): it stays on the floor, inside the walls, however long the crowd presses.
TEST_F(GameplayTest, ACrowdCorneringTheFirefighterKeepsItOnTheFloorInsideTheWalls) {
    StartRun();
    life()->ChangeTakeDamageDelegate([](float) {});
    const float half = installed.data->scenery.sceneries.front().size.x * 0.5f;
    const float reach = half - installed.data->player.colliderRadius;  // where its body meets a wall
    engine::Transform& firefighter = player()->GetTransform();
    firefighter.SetPosition(engine::vec3(reach - 0.2f, 0.0f, -(reach - 0.2f)));
    const char* kinds[] = {"Firespire", "Firespire_Brute", "Ember", "Firespire_Fast"};
    for (int i = 0; i < 40; ++i) {
        const float angle = glm::radians(95.0f + 80.0f * static_cast<float>(i % 10) / 9.0f);
        const float distance = 1.2f + 0.5f * static_cast<float>(i / 10);
        const engine::vec3 at = firefighter.Position() + distance * engine::vec3(std::cos(angle), 0.0f, std::sin(angle));
        ASSERT_NE(Spawn(kinds[i % 4], at), nullptr);
    }
    for (int frame = 0; frame < 1200; ++frame) {
        Frames(1);
        const engine::vec3 p = firefighter.Position();
        ASSERT_NEAR(p.y, 0.0f, 0.01f) << "lifted off the floor at frame " << frame;
        ASSERT_LE(std::abs(p.x), reach + 0.01f) << "in the wall at frame " << frame;
        ASSERT_LE(std::abs(p.z), reach + 0.01f) << "in the wall at frame " << frame;
    }
}

// The firefighter's body sits lower than a monster's, so its shoves and the crowd's own press
// have an up or down part: each monster still stands on the floor throughout, none sunk into it
// or floating over it, while the firefighter runs circles through the crowd.
TEST_F(GameplayTest, MonstersShovedByTheFirefighterAndEachOtherStayOnTheFloor) {
    StartRun();
    Disarm();
    life()->ChangeTakeDamageDelegate([](float) {});
    engine::Transform& firefighter = player()->GetTransform();
    const engine::vec3 centre = firefighter.Position();
    const char* kinds[] = {"Firespire", "Firespire_Brute", "Ember", "Firespire_Fast"};
    for (int i = 0; i < 60; ++i) {
        const float angle = glm::radians(6.0f * static_cast<float>(i));
        const float distance = 1.0f + 0.4f * static_cast<float>(i % 5);
        ASSERT_NE(Spawn(kinds[i % 4], centre + distance * engine::vec3(std::cos(angle), 0.0f, std::sin(angle))), nullptr);
    }
    float lowest = 0.0f, highest = 0.0f;
    for (int frame = 0; frame < 360; ++frame) {
        const float turn = 3.0f * static_cast<float>(frame) * c_Frame / 2.5f;  // 3 m/s round a 2.5 m circle
        firefighter.SetPosition(centre + 2.5f * engine::vec3(std::cos(turn) - 1.0f, 0.0f, std::sin(turn)));
        Frames(1);
        for (game::EnemyBase* monster : Monsters()) {
            const float y = monster->GetTransform().Position().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_GE(Monsters().size(), 50u) << "the crowd is still there";
    EXPECT_EQ(lowest, 0.0f) << "a monster sank into the floor";
    EXPECT_EQ(highest, 0.0f) << "a monster floated over the floor";
}

TEST_F(GameplayTest, MonstersComeInTimedWavesAndAKillingHitTakesThemOut) {
    LoadGame();
    Disarm();  // the kills here are the test's own
    PressPlay();
    RunFor(1.1f);  // the run started a second after Play
    RunFor(0.8f);
    EXPECT_EQ(spawner()->Wave(), 0);
    EXPECT_TRUE(Monsters().empty());
    // the stage's first two waves; the test counts on two or more Firespires in the first
    const std::vector<game::SpawnInfo>& waves = spawner()->LevelData()->SpawnInfos();
    ASSERT_GE(waves.size(), 2u);
    const auto firstWave = static_cast<size_t>(waves[0].TotalEnemies());
    ASSERT_GE(firstWave, 2u);
    // the empty field brings the first wave after a second, its monsters a tenth of a second apart
    RunFor(0.1f * static_cast<float>(firstWave) + 0.2f);
    EXPECT_EQ(spawner()->Wave(), 1);
    ASSERT_EQ(Monsters().size(), firstWave);
    for (game::EnemyBase* monster : Monsters()) {
        EXPECT_EQ(monster->GetGameObject().Name(), "Firespire");
        // on the circle the spawner places them on, around the firefighter
        const engine::vec3 offset = monster->GetTransform().Position() - player()->GetTransform().Position();
        EXPECT_LT(glm::length(engine::vec2(offset.x, offset.z)), installed.data->enemies.spawner.distance + 2.0f);
    }

    game::EnemyBase* victim = Monsters().front();
    engine::Ref<game::EnemyBase> victimRef(victim);
    victim->TakeDamage(victim->Life() + 1.0f);
    EXPECT_EQ(spawner()->KillCount(), 1);
    EXPECT_EQ(spawner()->m_KillCounter->Text(), "1");
    EXPECT_EQ(Monsters().size(), firstWave - 1);
    EXPECT_FALSE(victimRef->GetGameObject().ActiveSelf()) << "back in the pool";
    // a hit that does not kill leaves it in the game
    game::EnemyBase* survivor = Monsters().front();
    survivor->TakeDamage(survivor->Life() * 0.5f);
    EXPECT_EQ(spawner()->KillCount(), 1);
    EXPECT_EQ(Monsters().size(), firstWave - 1);

    // the second wave its own time after the first, the field never empty in between
    RunFor(waves[1].TimeToSpawn() - 0.1f * static_cast<float>(firstWave) - 0.1f);
    EXPECT_EQ(spawner()->Wave(), 1);
    RunFor(0.3f);
    EXPECT_EQ(spawner()->Wave(), 2);
    EXPECT_EQ(spawner()->m_WaveCounter->Text(), "Wave 2");
}

TEST_F(GameplayTest, FireMonstersLeavePatchesThatScorchTheFloorAndBurnOut) {
    LoadGame();
    Disarm();  // nobody puts the patches out but the test
    PressPlay();
    RunFor(1.1f);
    int placed = 0;
    int burntOut = 0;
    spawner()->OnAnyEnemySpawned.Subscribe([&](game::EnemyBase* enemy) {
        auto* patch = dynamic_cast<game::EnemyFireTrail*>(enemy);
        if (!patch) return;
        ++placed;
        EXPECT_EQ(patch->GetGameObject().Name(), "Firespire_Trail");
        EXPECT_NEAR(patch->GetTransform().Position().y, 0.0f, 1e-4f);
    });
    spawner()->OnAnyEnemyDied.Subscribe([&](game::EnemyBase* enemy) {
        if (dynamic_cast<game::EnemyFireTrail*>(enemy) && !enemy->WasKilled()) ++burntOut;
    });
    ASSERT_NE(Spawn("Firespire", engine::vec3(8.0f, 0.0f, 0.0f)), nullptr);
    RunFor(0.3f);
    ASSERT_EQ(placed, 1) << "a fire monster leaves a patch where it appears";
    int marks = 0;
    for (auto* mark : scene().FindComponents<game::EffectFloorBurned>()) marks += mark->GetGameObject().ActiveInHierarchy();
    EXPECT_GT(marks, 0) << "the patches scorch the floor";
    RunFor(2.5f);
    EXPECT_GE(placed, 2) << "and more as it moves";
    // untouched patches burn out by themselves, which is no fire kill
    EXPECT_GE(burntOut, 1);
    EXPECT_EQ(spawner()->FireKillCount(), 0);

    // one put out by the water counts as a fire kill
    std::vector<game::EnemyFireTrail*> burning = Patches();
    for (int frame = 0; frame < 120 && burning.empty(); ++frame) {
        Frames(1);
        burning = Patches();
    }
    ASSERT_FALSE(burning.empty());
    burning.front()->TakeDamage(100.0f);
    EXPECT_EQ(spawner()->FireKillCount(), 1);
    EXPECT_EQ(spawner()->m_FireKillCounter->Text(), "1");
    EXPECT_EQ(spawner()->KillCount(), 0);
}

TEST_F(GameplayTest, AKillPaysCoinsThatFlyIntoTheFirefighterAndAreBanked) {
    StartRun();
    ASSERT_EQ(game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN), 0.0f);
    game::EnemyBase* monster = Spawn("Firespire_Brute", engine::vec3(6.0f, 0.0f, 0.0f));
    ASSERT_NE(monster, nullptr);
    Frames(1);
    monster->TakeDamage(monster->Life() + 1.0f);
    std::vector<game::CollectableCoin*> coins = CoinsOnTheFloor();
    const int32_t expected = installed.data->enemies.Find(game::EnemyInfo::EnemyName::Firespire_Brute)->coins;
    ASSERT_EQ(static_cast<int>(coins.size()), expected) << "one coin per whole coin of the drop";

    // the firefighter walks onto the first coin; it flies in and is banked
    game::CollectableCoin* coin = coins.front();
    const float amount = coin->Amount();
    EXPECT_FLOAT_EQ(amount, static_cast<float>(expected));  // each coin carries the whole value
    const engine::vec3 at = coin->GetTransform().Position();
    player()->GetTransform().SetPosition(engine::vec3(at.x, 0.0f, at.z));
    RunFor(0.1f);
    EXPECT_TRUE(coin->IsCollecting());
    RunFor(1.1f);
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf()) << "back in the pool";
    EXPECT_GE(game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN), amount);
    auto* counter = scene().FindComponents<game::UICoin>().front();
    EXPECT_EQ(counter->m_Label->Text(), game::UICoin::Format(game::Wallet<game::Currency>::GetCurrency(game::Currency::COIN)));
    // banked means stored: a new engine on the same save directory still has them
    EXPECT_GE(engine.GetSettings().GetFloat(game::Wallet<game::Currency>::SaveKey(game::Currency::COIN), 0.0f), amount);
}

TEST_F(GameplayTest, MonstersThatTouchTheFirefighterHurtIt) {
    StartRun();
    const float full = life()->Life();
    Spawn("FirePillar", player()->GetTransform().Position() + engine::vec3(0.9f, 0.0f, 0.0f));
    // a fresh monster waits one damage interval before its first blow
    RunFor(1.3f);
    EXPECT_LT(life()->Life(), full);
}

}  // namespace
}  // namespace contenttest
