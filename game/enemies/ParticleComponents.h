#pragma once

#include <vector>

#include "engine/presentation/ParticleSystem.h"

namespace game {

// A flame's settings at full life, so that the flame can be thinned and shrunk with the life of
// whatever burns (a patch, a building's fire) and restored.
struct ParticleComponents {
    float InitialEmissionRate = 0.0f;
    engine::ParticleSystem::MinMax InitialStartSize;
    float InitialGravityModifier = 0.0f;

    // One record per flame, in order (an absent flame gets an empty record).
    static std::vector<ParticleComponents> Record(const std::vector<engine::ParticleSystem*>& flames);
    // Each flame's emission rate, start size and gravity modifier at `ratio` of its record.
    static void Scale(const std::vector<engine::ParticleSystem*>& flames, const std::vector<ParticleComponents>& records,
                      float ratio);
};

}  // namespace game
