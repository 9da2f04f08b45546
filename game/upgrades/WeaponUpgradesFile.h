#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonReader.h"
#include "game/upgrades/RarityLevel.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

namespace engine {
class AssetRegistry;
}

namespace game {

struct WeaponUpgradeSet;

// The "weapons" entry of assets/upgrades.json, checked: one table per water weapon, each with
// what every upgrade taken in a run has (name, title, icon, draw weight, rarity), the weapon's
// fixed values and its levels, entry 0 for the weapon not yet had:
//   "water_hose":    { ..., "range", "levels": [ { "projectiles", "attack_interval", "damage" } ] }
//   "sprinkler":     { ..., "levels": [ { "attack_interval", "damage", "range" } ] }
//   "nitrogen_bomb": { ..., "damage_interval", "slow_effect_duration", "range",
//                      "levels": [ { "bombs", "cooldown", "damage", "pool_duration", "slow_multiplier" } ] }
//   "tsunami":       { ..., "levels": [ { "damage", "cooldown" } ] }
//   "ocean_fairy":   { ..., "levels": [ { "fairies", "damage_interval", "damage", "cooldown", "time_attacking" } ] }
//   "bubble":        { ..., "explosion_area", "levels": [ { "hp", "cooldown", "damage" } ] }
// A table has the weapon's entry 0 and at least one level to take. Counts (jets, bombs, fairies)
// are at least 1 once the weapon is had and never fall; intervals, cooldowns and durations are
// above 0, so no effect repeats every frame.
struct WeaponUpgradesFile {
    template <class Item>
    struct Table {
        std::string name;
        std::string namePath;
        std::string title;
        std::string icon;
        int drawWeight = 1;
        RarityLevel rarity = RarityLevel::COMMON;
        std::vector<Item> levels;
    };
    struct WaterHose : Table<UpgradeDataWeaponWaterHose::UpgradeItem> {
        float range = 0.0f;
    };
    struct Sprinkler : Table<UpgradeDataWeaponSprinkler::UpgradeItem> {};
    struct NitrogenBomb : Table<UpgradeDataWeaponNitrogenBomb::UpgradeItem> {
        float damageInterval = 0.25f;
        float slowEffectDuration = 2.0f;
        float range = 3.0f;
    };
    struct Tsunami : Table<UpgradeDataWeaponTsunami::UpgradeItem> {};
    struct OceanFairy : Table<UpgradeDataWeaponOceanFairyFixed::UpgradeItem> {};
    struct Bubble : Table<UpgradeDataWeaponBubble::UpgradeItem> {
        float explosionArea = 1.0f;
    };

    WaterHose waterHose;
    Sprinkler sprinkler;
    NitrogenBomb nitrogenBomb;
    Tsunami tsunami;
    OceanFairy oceanFairy;
    Bubble bubble;

    // Name and where it stands in the file, for every table read, in file order.
    struct NameAt {
        std::string name;
        std::string path;
    };
    std::vector<NameAt> Names() const;

    // Reads the "weapons" entry; what is wrong is reported through the entry's reader.
    static WeaponUpgradesFile Read(const JsonEntry& entry);

    // Makes the six upgrade assets in the registry and fills `set` with them.
    void MakeAssets(engine::AssetRegistry& registry, WeaponUpgradeSet& set) const;
};

}  // namespace game
