#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "game/data/DataProblem.h"

namespace engine {
class Resources;
}

namespace game {
struct GameData;
}

namespace content {

// The icons of the upgrades, by resource path: the pictures the front end draws for them. The
// data files name an upgrade's icon by one of these paths.
struct UpgradeIcons {
    // passive bonuses
    static constexpr const char* c_MovementSpeed = "Icons/MovementSpeed";
    static constexpr const char* c_MaxHealth = "Icons/MaxHealth";
    static constexpr const char* c_Regeneration = "Icons/Regeneration";
    static constexpr const char* c_Coins = "Icons/Coins";
    static constexpr const char* c_Experience = "Icons/Experience";
    static constexpr const char* c_Revive = "Icons/Revive";
    static constexpr const char* c_BonusWeapons = "Icons/BonusWeapons";
    static constexpr const char* c_Damage = "Icons/Damage";
    static constexpr const char* c_AttackSpeed = "Icons/AttackSpeed";
    static constexpr const char* c_Range = "Icons/Range";
    static constexpr const char* c_Projectiles = "Icons/Projectiles";
    // weapons
    static constexpr const char* c_WaterHose = "Icons/WaterHose";
    static constexpr const char* c_Sprinkler = "Icons/Sprinkler";
    static constexpr const char* c_NitrogenBomb = "Icons/NitrogenBomb";
    static constexpr const char* c_Tsunami = "Icons/Tsunami";
    static constexpr const char* c_OceanFairy = "Icons/OceanFairy";
    static constexpr const char* c_Bubble = "Icons/Bubble";

    static const std::vector<std::string_view>& All();

    // Registers every icon as a picture of the resources.
    static void Register(engine::Resources& resources);

    // An upgrade whose icon the resources have no picture for, one problem per upgrade, named in
    // the upgrades file of `directory`.
    static std::vector<game::DataProblem> Check(const game::GameData& data, const engine::Resources& resources,
                                                const std::filesystem::path& directory);
};

}  // namespace content
