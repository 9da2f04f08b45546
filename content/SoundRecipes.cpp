/*
 * Describes the game's sound effects as short lists of synthesized tones and loads them into the
 * mixer. GameSoundRecipes fills a vector indexed by game::GameSound, with Tone making a single
 * part and Arpeggio a run of notes; LoadGameSounds renders the vector from front to back and adds
 * each result to the mixer. The place in the vector is all that links a recipe to its enum value,
 * so the order has to hold from one end to the other.
 */
#include "content/SoundRecipes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "game/audio/GameSound.h"

namespace content {

namespace {

using Wave = engine::SoundPart::Wave;
using engine::SoundPart;
using engine::SoundRecipe;

// Equal frequencies give a steady note and different ones a glide; the noise parts pass 0 for
// both. The arguments after the wave are all floats, so the compiler will not notice two that are
// swapped.
SoundPart Tone(Wave wave, float start, float duration, float fromHz, float toHz, float decay, float volume,
               float noise = 0.0f) {
    SoundPart part;
    part.wave = wave;
    part.start = start;
    part.duration = duration;
    part.fromHz = fromHz;
    part.toHz = toHz;
    part.decay = decay;
    part.volume = volume;
    part.noise = noise;
    return part;
}

// Notes of a rising arpeggio, each `step` seconds after the one before.
SoundRecipe Arpeggio(std::initializer_list<float> notes, float step, float length, Wave wave, float volume) {
    SoundRecipe recipe;
    float start = 0.0f;
    for (float hz : notes) {
        recipe.parts.push_back(Tone(wave, start, length, hz, hz, 6.0f, volume));
        // A quiet sine an octave higher goes with each note: at a volume of 0.4 it gets 0.12.
        recipe.parts.push_back(Tone(Wave::Sine, start, length, hz * 2.0f, hz * 2.0f, 9.0f, volume * 0.3f));
        // Notes overlap when the length exceeds the step: LevelUp starts one every 0.07 seconds
        // and lets each last 0.22.
        start += step;
    }
    return recipe;
}

}  // namespace

std::vector<SoundRecipe> GameSoundRecipes() {
    // Sized by the enum's Count, so a sound without a recipe below still keeps its place and the
    // numbers after it do not shift.
    std::vector<SoundRecipe> recipes(static_cast<size_t>(game::GameSound::Count));
    auto at = [&](game::GameSound sound) -> SoundRecipe& { return recipes[static_cast<size_t>(sound)]; };
    // a soft splash: filtered-sounding noise over a low gliding tone
    at(game::GameSound::Hose).parts = {Tone(Wave::Noise, 0.0f, 0.07f, 0, 0, 40.0f, 0.35f),
                                       Tone(Wave::Sine, 0.0f, 0.07f, 520, 300, 30.0f, 0.25f)};
    // steam: a hiss that falls away, with a drop in pitch
    at(game::GameSound::MonsterDoused).parts = {Tone(Wave::Noise, 0.0f, 0.22f, 0, 0, 14.0f, 0.4f),
                                                Tone(Wave::Triangle, 0.0f, 0.18f, 420, 140, 12.0f, 0.35f)};
    at(game::GameSound::FireDoused).parts = {Tone(Wave::Noise, 0.0f, 0.12f, 0, 0, 26.0f, 0.3f),
                                             Tone(Wave::Sine, 0.0f, 0.1f, 300, 180, 20.0f, 0.25f)};
    // two quick bright notes
    at(game::GameSound::Coin).parts = {Tone(Wave::Square, 0.0f, 0.06f, 988, 988, 18.0f, 0.18f),
                                       Tone(Wave::Square, 0.05f, 0.12f, 1319, 1319, 14.0f, 0.18f)};
    at(game::GameSound::LevelUp) = Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.07f, 0.22f, Wave::Triangle, 0.4f);
    at(game::GameSound::CardPicked).parts = {Tone(Wave::Triangle, 0.0f, 0.1f, 660, 990, 12.0f, 0.4f),
                                             Tone(Wave::Sine, 0.0f, 0.12f, 1320, 1980, 16.0f, 0.15f)};
    // a dull thump with a little grit
    at(game::GameSound::Hurt).parts = {Tone(Wave::Sine, 0.0f, 0.18f, 180, 70, 14.0f, 0.6f),
                                       Tone(Wave::Noise, 0.0f, 0.08f, 0, 0, 30.0f, 0.25f)};
    at(game::GameSound::ShieldBurst).parts = {Tone(Wave::Noise, 0.0f, 0.3f, 0, 0, 10.0f, 0.35f),
                                              Tone(Wave::Saw, 0.0f, 0.25f, 900, 200, 10.0f, 0.2f)};
    at(game::GameSound::Rescue) = Arpeggio({587.33f, 739.99f, 880.0f}, 0.09f, 0.25f, Wave::Sine, 0.45f);
    at(game::GameSound::Victory) =
        Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f}, 0.12f, 0.4f, Wave::Triangle, 0.4f);
    // The notes go down here; Arpeggio plays them in the order given.
    at(game::GameSound::Defeat) = Arpeggio({392.0f, 349.23f, 311.13f, 261.63f}, 0.18f, 0.45f, Wave::Triangle, 0.4f);
    // a till: a short click, then two high notes that ring a little longer than a coin's
    at(game::GameSound::Purchase).parts = {Tone(Wave::Noise, 0.0f, 0.03f, 0, 0, 60.0f, 0.25f),
                                           Tone(Wave::Triangle, 0.03f, 0.12f, 1568, 1568, 10.0f, 0.3f),
                                           Tone(Wave::Triangle, 0.11f, 0.3f, 2093, 2093, 8.0f, 0.3f)};
    return recipes;
}

// AddSound is not told a number, so the match with game::GameSound rests on adding the sounds in
// index order to a mixer that holds none yet.
void LoadGameSounds(engine::AudioMixer& mixer) {
    const std::vector<SoundRecipe> recipes = GameSoundRecipes();
    for (size_t i = 0; i < recipes.size(); ++i)
        mixer.AddSound(engine::SoundSynth::Render(recipes[i], static_cast<uint32_t>(i)));
    engine::Log::Info("[SoundRecipes] {} sounds made", recipes.size());
}

}  // namespace content
