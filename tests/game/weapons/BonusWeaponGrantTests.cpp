/*
 * Checks how many weapons the start of a run grants for each value of the bought bonus. The
 * fixture puts the controllers in the container and the grant component on the player. The test
 * then raises OnGameStarted under six seeds, resetting the levels before each, and counts the
 * weapons that reached level 1. The names granted are gathered over the seeds to show that the
 * draw varies.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HoseTestSupport.h"
#include "game/core/GameController.h"
#include "game/upgrades/UpgradeController.h"
#include "game/weapons/PlayerInitialWeapon.h"
#include "tests/support/CaseName.h"

namespace {

struct BonusCase {
    std::string name;
    float bonus;       // the bought bonus-weapons value
    int extraWeapons;  // other weapons at level 1 after the start
};

// The run controller and the upgrade controller (the six weapons, hose first, all at level 0) in
// the bindings, and the start grant on the player with a bought bonus of the case's value.
class BonusWeaponGrantTest : public weapontest::HoseFixture, public ::testing::WithParamInterface<BonusCase> {
protected:
    BonusWeaponGrantTest() {
        others = {sprinkler, frost, tsunami, fairy, bubble};
        bonus = &upgradetest::MakePermanentUpgrade(engine, "BonusWeapons", {0.0f, GetParam().bonus});
        // The bonus has the values 0 and the case's own; one upgrade moves it from the first to
        // the second.
        bonus->Upgrade();
        scene().BeginBuild();
        auto& run = scene().CreateObject("Run");
        controller = &run.AddComponent<game::GameController>();
        scene().GetContainer().Bind<game::GameController>(controller);
        auto& upgrades = run.AddComponent<game::UpgradeController>();
        // The hose is in the upgrade list too, but it is left out of `others`, so the counts cover
        // only weapons granted on top of it.
        upgrades.m_WeaponUpgrades = {hose, sprinkler, frost, tsunami, fairy, bubble};
        upgrades.m_AllUpgrades = upgrades.m_WeaponUpgrades;
        scene().GetContainer().Bind<game::UpgradeController>(&upgrades);
        auto& grant = player->GetGameObject().AddComponent<game::PlayerInitialWeapon>();
        grant.m_WeaponUpgrade = hose;
        grant.m_BonusWeaponsUpgradePermanent = bonus;
        scene().EndBuild();
        Frames(1);
    }

    std::vector<game::UpgradeDataBase*> others;
    game::UpgradeDataPermanentPassive* bonus = nullptr;
    game::GameController* controller = nullptr;
};

TEST_P(BonusWeaponGrantTest, TheRunStartsWithTheHoseAndAsManyDifferentOtherWeaponsAsTheBonusGives) {
    // Level 1 is read as "granted" below, which holds only if each weapon starts at 0.
    for (game::UpgradeDataBase* weapon : others) ASSERT_EQ(weapon->Level(), 0);
    std::set<std::string> drawnOverSeeds;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        engine::Random::Global().Seed(seed);
        // Levels outlast a raise, so without these resets a grant made under one seed would be
        // counted again under the next.
        hose->Reset();
        for (game::UpgradeDataBase* weapon : others) weapon->Reset();
        controller->OnGameStarted.Raise();
        EXPECT_EQ(hose->Level(), 1);
        int granted = 0;
        for (game::UpgradeDataBase* weapon : others) {
            EXPECT_LE(weapon->Level(), 1) << "no weapon is drawn twice";
            if (weapon->Level() == 1) {
                ++granted;
                drawnOverSeeds.insert(weapon->Name());
            }
        }
        EXPECT_EQ(granted, GetParam().extraWeapons);
    }
    // The draw has a choice only for one to four extra weapons: with none nothing is drawn, and
    // with five each weapon is granted whatever the seed. For two extras, six identical draws
    // would gather two names, so at least three are required.
    if (GetParam().extraWeapons > 0 && GetParam().extraWeapons < 5) {
        EXPECT_GT(drawnOverSeeds.size(), static_cast<size_t>(GetParam().extraWeapons)) << "the draw is random";
    }
}

// A bonus of 1.5 must round up to 2, and 9 must stop at the five weapons there are besides the
// hose.
const BonusCase c_BonusCases[] = {
    {"NoneBought", 0.0f, 0},
    {"One", 1.0f, 1},
    {"Two", 2.0f, 2},
    {"AFractionGrantsTheNextWholeNumber", 1.5f, 2},
    {"MoreThanThereAreGrantsEachOnce", 9.0f, 5},
};
INSTANTIATE_TEST_SUITE_P(Bonuses, BonusWeaponGrantTest, ::testing::ValuesIn(c_BonusCases), testsupport::CaseName());

}  // namespace
