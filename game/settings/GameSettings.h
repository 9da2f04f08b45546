#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Settings;
}

namespace game {

// The player's choices of how the game looks, sounds and feels, kept in stored settings. Nothing
// here changes how a run plays out: only what is drawn, heard and felt.
//
// Each value is read when the settings are made; one that is out of its range (a hand-edited
// file, an older build) is clamped into it with a warning naming the key. Each write is stored at
// once and raises OnChanged, so the screens, the mixer and the window apply it the same frame.
class GameSettings {
public:
    enum class Toggle : int { Muted, ScreenShake, DamageNumbers, ReducedFlashing, Vibration, FullScreen, Count };

    static constexpr int c_MinVolume = 0;
    static constexpr int c_MaxVolume = 100;
    static constexpr int c_DefaultVolume = 80;
    static constexpr int c_MinInterfaceScale = 80;  // per cent of the normal size
    static constexpr int c_MaxInterfaceScale = 130;
    static constexpr int c_DefaultInterfaceScale = 100;
    // Reduced flashing draws the hit overlay, the vignette and the hit flashes at this strength.
    static constexpr float c_ReducedFlashStrength = 1.0f / 3.0f;

    static constexpr const char* VOLUME_KEY = "SETTINGS_VOLUME";
    static constexpr const char* INTERFACE_SCALE_KEY = "SETTINGS_INTERFACE_SCALE";
    // The stored key of a toggle, and whether it is on when nothing is stored.
    static const char* KeyOf(Toggle toggle);
    static bool DefaultOf(Toggle toggle);
    // What the settings screen calls it.
    static const char* LabelOf(Toggle toggle);

    explicit GameSettings(engine::Settings& store);
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // Volume in per cent, c_MinVolume to c_MaxVolume.
    int Volume() const { return volume_; }
    void SetVolume(int percent);
    // Interface scale in per cent, c_MinInterfaceScale to c_MaxInterfaceScale.
    int InterfaceScale() const { return interfaceScale_; }
    void SetInterfaceScale(int percent);
    bool Get(Toggle toggle) const { return toggles_[Index(toggle)]; }
    void Set(Toggle toggle, bool on);
    void Flip(Toggle toggle) { Set(toggle, !Get(toggle)); }

    // What the other parts read.
    float SoundGain() const { return Get(Toggle::Muted) ? 0.0f : static_cast<float>(volume_) / c_MaxVolume; }
    float FlashStrength() const { return Get(Toggle::ReducedFlashing) ? c_ReducedFlashStrength : 1.0f; }
    float InterfaceScaleFactor() const { return static_cast<float>(interfaceScale_) / 100.0f; }
    bool ShakesOn() const { return Get(Toggle::ScreenShake); }
    bool DamageNumbersOn() const { return Get(Toggle::DamageNumbers); }
    // The flag a haptics service reads before it vibrates.
    bool VibrationOn() const { return Get(Toggle::Vibration); }

    engine::Event<> OnChanged;

    // The settings of the running engine's stored settings, made on first use and forgotten
    // between engines.
    static GameSettings& Current();
    // Current() when an engine runs, or nullptr (what is drawn or heard then keeps its defaults).
    static GameSettings* CurrentIfAny();

private:
    static size_t Index(Toggle toggle) { return static_cast<size_t>(toggle); }
    int ReadClamped(const char* key, int fallback, int low, int high) const;
    void Store(const char* key, int value);

    engine::Settings& store_;
    int volume_ = c_DefaultVolume;
    int interfaceScale_ = c_DefaultInterfaceScale;
    std::array<bool, static_cast<size_t>(Toggle::Count)> toggles_{};
};

}  // namespace game
