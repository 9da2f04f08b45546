#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Which card template shows an upgrade in the level-up choice.
enum class RarityLevel : int32_t {
    COMMON = 0,
    RARE = 1,
};

inline std::string_view RarityLevelName(RarityLevel rarity) { return rarity == RarityLevel::RARE ? "RARE" : "COMMON"; }

inline std::optional<RarityLevel> ParseRarityLevel(std::string_view name) {
    if (name == "COMMON") return RarityLevel::COMMON;
    if (name == "RARE") return RarityLevel::RARE;
    return std::nullopt;
}

}  // namespace game
