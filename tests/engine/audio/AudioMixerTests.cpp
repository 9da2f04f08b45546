/*
 * Plays synthetic sounds through the mixer and checks the mixed samples, the voice count and the
 * gains, then checks that the synth renders a recipe repeatably. In the mixer tests AddSound gives
 * an index, Play starts a voice for it, and Mix writes the next stretch of output, which is read
 * through Peak or sample by sample. Time moves for the mixer only as samples are mixed, so a
 * second voice of one sound needs a Mix call between the two plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "tests/support/CaseName.h"

namespace {

using engine::AudioMixer;
using engine::SoundPart;
using engine::SoundRecipe;
using engine::SoundSynth;

// A loud square wave that fills the sample range by itself.
std::vector<float> FullScaleSound(size_t length) {
    // The sign flips every 24 samples: samples 0 to 23 are -1, 24 to 47 are +1, and so on. Each
    // sample has magnitude 1, so two such sounds in step already add up to 2.
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i) samples[i] = (i / 24) % 2 ? 1.0f : -1.0f;
    return samples;
}

// Gives 0 for an empty buffer. A NaN sample goes unnoticed, because std::max keeps its first
// argument when the comparison is false, so the crowd test checks for finite samples before it
// relies on the peak.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

struct CrowdCase {
    std::string name;
    int sounds;         // different sounds
    int playsOfEach;    // started at once
};

class MixerCrowdTest : public ::testing::TestWithParam<CrowdCase> {};

TEST_P(MixerCrowdTest, NeverLeavesTheSampleRangeAndStaysAudible) {
    AudioMixer mixer;
    // Each sound is 480 samples longer than the one before, so voices started together end at
    // different times.
    for (int i = 0; i < GetParam().sounds; ++i) mixer.AddSound(FullScaleSound(4800 + 480 * static_cast<size_t>(i)));
    std::vector<float> out(48000);
    // a new burst of plays every 10 ms, as a crowd of hits comes in
    for (size_t block = 0; block < out.size() / 480; ++block) {
        // The whole burst is started before its block is mixed: the largest case asks for 40 * 20
        // = 800 plays per block, over 100 blocks.
        for (int s = 0; s < GetParam().sounds; ++s)
            for (int p = 0; p < GetParam().playsOfEach; ++p) mixer.Play(s);
        mixer.Mix(out.data() + block * 480, 480);
    }
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(Peak(out), AudioMixer::c_Ceiling + 1e-5f);
    EXPECT_GT(Peak(out), 0.3f) << "the limiter holds the crowd back, it does not silence it";
    EXPECT_LE(mixer.ActiveVoices(), AudioMixer::c_MaxVoices);
}

const std::vector<CrowdCase> c_Crowds = {
    {"OneSound", 1, 1},
    {"OneSoundHammered", 1, 200},
    {"ElevenSoundsAtOnce", 11, 1},
    {"FortySoundsTwentyTimesEach", 40, 20},
};
INSTANTIATE_TEST_SUITE_P(Crowds, MixerCrowdTest, ::testing::ValuesIn(c_Crowds), testsupport::CaseName());

TEST(AudioMixerTest, AQuietSoundPassesUntouchedAtFullVolume) {
    AudioMixer mixer;
    const int sound = mixer.AddSound(std::vector<float>(100, 0.5f));
    mixer.Play(sound);
    std::vector<float> out(120);
    mixer.Mix(out.data(), out.size());
    // A single voice is scaled by the headroom alone. The limiter gain checked below stays at 1,
    // so nothing else has changed the level.
    EXPECT_FLOAT_EQ(out[0], 0.5f * AudioMixer::c_Headroom);
    EXPECT_FLOAT_EQ(out[99], 0.5f * AudioMixer::c_Headroom);
    EXPECT_FLOAT_EQ(out[100], 0.0f) << "the voice ended with its sound";
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
    EXPECT_FLOAT_EQ(mixer.LimiterGain(), 1.0f);
}

TEST(AudioMixerTest, MutedOrUnknownPlaysMakeNoSound) {
    AudioMixer mixer;
    const int sound = mixer.AddSound(std::vector<float>(100, 0.5f));
    mixer.SetMasterGain(0.0f);
    mixer.Play(sound);
    mixer.Play(sound + 5);
    mixer.Play(-1);
    // Filled with ones so that silence has to be written by Mix; a mixer that left the buffer
    // alone, or added to it, would fail.
    std::vector<float> out(50, 1.0f);
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(Peak(out), 0.0f);
    // A NaN must not end up as the gain: it would spread to every sample multiplied by it. The
    // gain reads 0, as it did before the call.
    mixer.SetMasterGain(std::nanf(""));
    EXPECT_EQ(mixer.MasterGain(), 0.0f);
}

TEST(AudioMixerTest, TheSameSoundRestartedWithinTheGapIsDropped) {
    AudioMixer mixer;
    // Far longer than the gap, so the first voice is still playing when the second one starts and
    // both are counted.
    const int sound = mixer.AddSound(std::vector<float>(48000, 0.1f));
    mixer.Play(sound);
    mixer.Play(sound);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    // The cast drops any fraction of a sample, and the one added puts the next play past the gap.
    std::vector<float> out(static_cast<size_t>(AudioMixer::c_RetriggerGap * AudioMixer::c_SampleRate) + 1);
    mixer.Mix(out.data(), out.size());
    mixer.Play(sound);
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
}

TEST(AudioMixerTest, WithoutAMixerPlaysAreDropped) {
    engine::Audio::SetMixer(nullptr);
    engine::Audio::Play(0);  // headless: nothing to reach, nothing breaks
    AudioMixer mixer;
    mixer.AddSound(std::vector<float>(10, 0.2f));
    engine::Audio::SetMixer(&mixer);
    engine::Audio::Play(0);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    // The mixer is a local of this test, so it is detached before it goes out of scope.
    engine::Audio::SetMixer(nullptr);
}

TEST(SoundSynthTest, RendersTheRecipesLengthInRangeAndTheSameEachTime) {
    SoundRecipe recipe;
    SoundPart tone;
    tone.wave = SoundPart::Wave::Square;
    tone.duration = 0.1f;
    tone.volume = 0.9f;
    SoundPart hiss = tone;
    hiss.wave = SoundPart::Wave::Noise;
    hiss.start = 0.05f;
    recipe.parts = {tone, hiss};
    const std::vector<float> first = SoundSynth::Render(recipe, 3);
    // The tone covers 0 to 0.1 s and the hiss 0.05 to 0.15 s. The length follows the latest end,
    // not the sum of the durations.
    EXPECT_EQ(first.size(), static_cast<size_t>(std::ceil(0.15f * SoundSynth::c_SampleRate)));
    EXPECT_LE(Peak(first), 1.0f);
    EXPECT_GT(Peak(first), 0.3f);
    EXPECT_EQ(SoundSynth::Render(recipe, 3), first);
    EXPECT_NE(SoundSynth::Render(recipe, 4), first) << "the seed picks the noise";
    EXPECT_NEAR(first.back(), 0.0f, 0.05f) << "parts fade out at their end, with no click";
}

}  // namespace
