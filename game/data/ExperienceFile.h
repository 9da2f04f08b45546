#pragma once

#include <cstdint>
#include <vector>

#include "game/data/JsonReader.h"

namespace game {

// What assets/experience.json says, checked: { "thresholds": [0, 5, 12, ...] }, the total
// experience at which each level begins, from 0 and rising.
struct ExperienceFile {
    std::vector<int32_t> thresholds;

    static ExperienceFile Read(JsonReader& reader);
};

}  // namespace game
