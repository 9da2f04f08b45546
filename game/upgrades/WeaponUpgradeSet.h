#pragma once

#include <vector>

namespace game {

class UpgradeDataBase;
class UpgradeDataWeaponBubble;
class UpgradeDataWeaponNitrogenBomb;
class UpgradeDataWeaponOceanFairyFixed;
class UpgradeDataWeaponSprinkler;
class UpgradeDataWeaponTsunami;
class UpgradeDataWeaponWaterHose;

// The upgrade assets of the six water weapons.
struct WeaponUpgradeSet {
    UpgradeDataWeaponWaterHose* waterHose = nullptr;
    UpgradeDataWeaponSprinkler* sprinkler = nullptr;
    UpgradeDataWeaponNitrogenBomb* nitrogenBomb = nullptr;
    UpgradeDataWeaponTsunami* tsunami = nullptr;
    UpgradeDataWeaponOceanFairyFixed* oceanFairy = nullptr;
    UpgradeDataWeaponBubble* bubble = nullptr;

    // All six (those that are made), hose first.
    std::vector<UpgradeDataBase*> All() const;
};

}  // namespace game
