/*
 * Loads the player's settings from a key-value store, keeps them in memory and writes changes
 * back. The constructor reads and clamps each value, then pushes shakes, interface scale and
 * vibration into the engine, which holds its own copy of them. A setter updates the member, then
 * the engine where needed, and lastly calls Store, which saves and notifies. Current ties one
 * shared instance to the engine's present store and replaces it when that store changes.
 */
#include "game/settings/GameSettings.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

struct ToggleInfo {
    const char* key;
    const char* label;
    bool fallback;
};

// Rows are found by the number of the Toggle, so their order must match the enum. A new toggle
// without a row still compiles, but leaves a null key and label.
constexpr std::array<ToggleInfo, static_cast<size_t>(GameSettings::Toggle::Count)> c_Toggles{{
    {"SETTINGS_MUTED", "Mute", false},
    {"SETTINGS_SCREEN_SHAKE", "Screen shake", true},
    {"SETTINGS_DAMAGE_NUMBERS", "Damage numbers", true},
    {"SETTINGS_REDUCED_FLASHING", "Reduced flashing", false},
    {"SETTINGS_VIBRATION", "Vibration", true},
    {"SETTINGS_FULL_SCREEN", "Full screen", false},
}};

std::unique_ptr<GameSettings>& Instance() {
    static std::unique_ptr<GameSettings> instance;
    return instance;
}
engine::Settings*& InstanceStore() {
    static engine::Settings* store = nullptr;
    return store;
}

// Destroys the shared instance, so a reference from an earlier Current() must not be used after
// this.
void Forget() {
    Instance().reset();
    InstanceStore() = nullptr;
}

}  // namespace

const char* GameSettings::KeyOf(Toggle toggle) { return c_Toggles[Index(toggle)].key; }
bool GameSettings::DefaultOf(Toggle toggle) { return c_Toggles[Index(toggle)].fallback; }
const char* GameSettings::LabelOf(Toggle toggle) { return c_Toggles[Index(toggle)].label; }

GameSettings::GameSettings(engine::Settings& store) : store_(store) {
    volume_ = ReadClamped(VOLUME_KEY, c_DefaultVolume, c_MinVolume, c_MaxVolume);
    interfaceScale_ = ReadClamped(INTERFACE_SCALE_KEY, c_DefaultInterfaceScale, c_MinInterfaceScale, c_MaxInterfaceScale);
    // Toggles are stored as 0 or 1. A stored 5 is clamped to 1 and reads as on, and a -3 reads as
    // off.
    for (size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i] = ReadClamped(c_Toggles[i].key, c_Toggles[i].fallback ? 1 : 0, 0, 1) != 0;
    engine::FeedbackPlayer::SetShakesEnabled(ShakesOn());
    engine::Canvas::SetInterfaceScale(InterfaceScaleFactor());
    engine::PlatformServices::Haptics().SetEnabled(VibrationOn());
}

int GameSettings::ReadClamped(const char* key, int fallback, int low, int high) const {
    // A missing key is the normal first start, so it gives the default without a warning.
    if (!store_.HasKey(key)) return fallback;
    const int stored = store_.GetInt(key, fallback);
    const int clamped = std::clamp(stored, low, high);
    if (clamped != stored)
        engine::Log::Warning("[GameSettings] The stored {} of {} is outside {} to {}; {} is used", key, stored, low, high,
                             clamped);
    return clamped;
}

// Setters change the member first, so that listeners of OnChanged already read the new value.
void GameSettings::Store(const char* key, int value) {
    store_.SetInt(key, value);
    store_.Save();
    OnChanged.Raise();
}

void GameSettings::SetVolume(int percent) {
    volume_ = std::clamp(percent, c_MinVolume, c_MaxVolume);
    Store(VOLUME_KEY, volume_);
}

void GameSettings::SetInterfaceScale(int percent) {
    interfaceScale_ = std::clamp(percent, c_MinInterfaceScale, c_MaxInterfaceScale);
    engine::Canvas::SetInterfaceScale(InterfaceScaleFactor());
    Store(INTERFACE_SCALE_KEY, interfaceScale_);
}

void GameSettings::Set(Toggle toggle, bool on) {
    toggles_[Index(toggle)] = on;
    // Only these two toggles are pushed into the engine here, ahead of Store, so that listeners
    // find it up to date.
    if (toggle == Toggle::ScreenShake) engine::FeedbackPlayer::SetShakesEnabled(on);
    if (toggle == Toggle::Vibration) engine::PlatformServices::Haptics().SetEnabled(on);
    Store(KeyOf(toggle), on ? 1 : 0);
}

GameSettings& GameSettings::Current() {
    engine::ProcessState::Register(&Forget);
    engine::Settings& store = engine::Settings::Current();
    // The instance holds a reference to its store, so it can't be kept for another one. The
    // replacement reads its values afresh and starts without the old one's OnChanged listeners.
    if (!Instance() || InstanceStore() != &store) {
        Instance() = std::make_unique<GameSettings>(store);
        InstanceStore() = &store;
    }
    return *Instance();
}

GameSettings* GameSettings::CurrentIfAny() { return engine::Engine::Exists() ? &Current() : nullptr; }

}  // namespace game
