#pragma once

#include <vector>

#include "engine/audio/SoundSynth.h"

namespace engine {
class AudioMixer;
}

namespace content {

// The game's sound effects as recipes for the synthesizer, in the order of game::GameSound:
// short, soft and watery for what happens often, brighter for what the player earns.
std::vector<engine::SoundRecipe> GameSoundRecipes();

// Renders every recipe into `mixer`, so that a sound's number there is its game::GameSound.
void LoadGameSounds(engine::AudioMixer& mixer);

}  // namespace content
