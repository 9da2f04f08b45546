#include "game/core/RunStatistics.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/TextFile.h"

namespace game {

namespace {
// JSON has no NaN or infinity: such a number is written as 0
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
}  // namespace

float RunStatistics::TotalDamage() const {
    float total = 0.0f;
    for (const auto& [weapon, damage] : damageByWeapon) total += damage;
    return total;
}

std::string RunStatistics::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["stage"] = stage;
    line["result"] = result;
    line["run_time"] = Finite(runTime);
    line["level"] = level;
    line["kills"] = kills;
    line["fire_patches"] = firePatches;
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const auto& [weapon, amount] : damageByWeapon) damage[weapon] = Finite(amount);
    line["damage_by_weapon"] = damage;
    line["damage_taken"] = Finite(damageTaken);
    line["coins_gained"] = Finite(coinsGained);
    line["rescued"] = rescued;
    return line.dump() + "\n";
}

bool RunStatistics::AppendTo(const std::filesystem::path& saveDirectory, std::string& error) const {
    const std::filesystem::path path = saveDirectory / c_FileName;
    std::string text = ToJsonLine();
    // a line cut short by a kill keeps its own line: the new one starts on the next
    if (engine::TextFile::EndsInsideLine(path)) text.insert(text.begin(), '\n');
    return engine::TextFile::Append(path, text, error);
}

}  // namespace game
