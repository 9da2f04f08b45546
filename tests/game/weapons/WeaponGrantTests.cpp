/*
 * Checks when a weapon object is shown and how the player gets the first weapon. The unlocker and
 * the starting grant share one upgrade table: the start of the run makes the grant raise the
 * table's level, and that first level makes the unlocker show the weapon. The tests drive either
 * end of this chain, by upgrading the table directly or by raising the controller's event.
 */
#include <gtest/gtest.h>

#include "HoseTestSupport.h"
#include "game/core/GameController.h"
#include "game/weapons/PlayerInitialWeapon.h"
#include "game/weapons/WeaponUnlocker.h"

namespace {

using game::PlayerInitialWeapon;
using game::WeaponUnlocker;

// A run controller in the bindings, a weapon object with an unlocker for the hose table, and the
// starting grant of the hose on the player.
class WeaponGrantTest : public weapontest::HoseFixture {
protected:
    WeaponGrantTest() {
        scene().BeginBuild();
        auto& run = scene().CreateObject("Run");
        controller = &run.AddComponent<game::GameController>();
        scene().GetContainer().Bind<game::GameController>(controller);
        weapon = &scene().CreateObject("Weapon");
        unlocker = &weapon->AddComponent<WeaponUnlocker>();
        unlocker->m_WeaponUpgrade = hose;
        grant = &player->GetGameObject().AddComponent<PlayerInitialWeapon>();
        grant->m_WeaponUpgrade = hose;
        scene().EndBuild();
    }

    game::GameController* controller = nullptr;
    engine::GameObject* weapon = nullptr;
    WeaponUnlocker* unlocker = nullptr;
    PlayerInitialWeapon* grant = nullptr;
};

TEST_F(WeaponGrantTest, AWeaponNotHadLivesThroughItsFirstFrameThenHidesUntilItsFirstLevel) {
    Frames(1);
    EXPECT_TRUE(weapon->ActiveSelf()) << "its parts set themselves up in its first frame";
    Frames(1);
    EXPECT_FALSE(weapon->ActiveSelf());
    EXPECT_TRUE(unlocker->IsWaitingForUnlock());
    // No frame runs between the upgrade and the checks, so the unlocker has to react within the
    // Upgrade call.
    hose->Upgrade();
    EXPECT_TRUE(weapon->ActiveSelf());
    EXPECT_FALSE(unlocker->IsWaitingForUnlock());
    // later levels find nothing to do, and a weapon shown stays shown
    hose->Upgrade();
    Frames(2);
    EXPECT_TRUE(weapon->ActiveSelf());
}

TEST_F(WeaponGrantTest, AWeaponAlreadyHadStaysShown) {
    // The level is taken before the weapon's first frame, so by the time the unlocker would hide
    // the weapon there is nothing to wait for.
    hose->Upgrade();
    Frames(3);
    EXPECT_TRUE(weapon->ActiveSelf());
    EXPECT_FALSE(unlocker->IsWaitingForUnlock());
}

TEST_F(WeaponGrantTest, TheRunStartsWithTheHoseAtItsFirstLevelShown) {
    // The frames let the unlocker hide the weapon first; otherwise the last check would pass on a
    // weapon that had never been hidden.
    Frames(3);
    ASSERT_FALSE(weapon->ActiveSelf());
    controller->OnGameStarted.Raise();
    EXPECT_EQ(hose->Level(), 1);
    EXPECT_TRUE(weapon->ActiveSelf());
}

TEST_F(WeaponGrantTest, WithoutTheRunControllerTheGrantSaysSo) {
    engine::LogCapture capture;
    scene().BeginBuild();
    auto& lonely = scene().CreateObject("Lonely");
    // Emptying the container takes away the controller the fixture bound, so the grant added next
    // finds none. The message carries the object's name, which keeps the count to this one grant.
    scene().GetContainer().Clear();
    lonely.AddComponent<PlayerInitialWeapon>().m_WeaponUpgrade = hose;
    scene().EndBuild();
    Frames(1);
    EXPECT_EQ(capture.Count("[PlayerInitialWeapon] Lonely has no GameController; the run starts without a weapon"), 1u);
}

}  // namespace
