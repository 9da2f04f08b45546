/*
 * Keeps the list of upgrade icons, registers them as pictures and checks the loaded upgrades
 * against what is registered. Register walks All(), while Check asks the resources and not the
 * list, so Register has to come first or upgrades using these icons would be reported.
 */
#include "content/ui/UpgradeIcons.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Resources.h"
#include "game/data/GameData.h"
#include "game/data/GameDataLoader.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace content {

const std::vector<std::string_view>& UpgradeIcons::All() {
    // Built once, on the first call. A new icon constant must be added here too, or Register
    // passes it by.
    static const std::vector<std::string_view> c_All = {
        c_MovementSpeed, c_MaxHealth, c_Regeneration, c_Coins,     c_Experience,   c_Revive,
        c_BonusWeapons,  c_Damage,    c_AttackSpeed,  c_Range,     c_Projectiles, c_WaterHose,    c_Sprinkler,
        c_NitrogenBomb,  c_Tsunami,   c_OceanFairy,   c_Bubble,
    };
    return c_All;
}

void UpgradeIcons::Register(engine::Resources& resources) {
    for (std::string_view path : All()) resources.RegisterPicture(std::string(path));
}

std::vector<game::DataProblem> UpgradeIcons::Check(const game::GameData& data, const engine::Resources& resources,
                                                   const std::filesystem::path& directory) {
    std::vector<game::DataProblem> problems;
    const std::string file = game::GameDataLoader::DisplayName(directory, game::GameDataLoader::c_UpgradesFile);
    auto check = [&](const std::vector<game::UpgradeDataBase*>& upgrades) {
        for (const game::UpgradeDataBase* upgrade : upgrades) {
            // Null entries are skipped without a problem, as they have no name or icon to report.
            if (!upgrade || resources.HasPicture(upgrade->IconName())) continue;
            problems.push_back({file, upgrade->Name(), fmt::format("no picture '{}' for its icon", upgrade->IconName())});
        }
    };
    check(data.runUpgrades);
    check(data.permanentUpgrades);
    check(data.weaponUpgrades);
    return problems;
}

}  // namespace content
