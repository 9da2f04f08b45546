/*
 * Builds the names of the game's analytics events and sends the events to the analytics service.
 * The Name methods only put text together, with Pad giving the numbers a minimum width. Most
 * events go through SendDesign under the built name. The game start and a level's start, failure
 * and completion have calls of their own on the service, and their names serve just the debug
 * line.
 */
#include "game/analytics/AnalyticsHelper.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/PlatformServices.h"

namespace game {

namespace {
engine::AnalyticsService& Service() { return engine::PlatformServices::Analytics(); }

// the debug lines are a switch of the process, off in a fresh one
const bool c_DebugResetRegistered = (engine::ProcessState::Register([] { AnalyticsHelper::s_Debug = false; }), true);

// The switch is tested in here, so callers build the name even when nothing is logged.
void DebugLine(std::string_view name) {
    if (AnalyticsHelper::s_Debug) engine::Log::Info("[ANALYTICS] {}", name);
}
}  // namespace

// The width is a minimum and nothing is cut: with 3 digits, 7 gives 007, -7 gives -007 and 1234
// stays 1234.
std::string AnalyticsHelper::Pad(int value, int digits) {
    // as a "000" number format writes it: the sign goes before the zeros, and the width counts
    // digits only
    const long long magnitude = std::llabs(static_cast<long long>(value));
    // The value was widened before llabs because the magnitude of the lowest int does not fit an
    // int.
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude, digits);
}

// Level 3 on attempt 12 gives LevelStarted:Level003:Attempt12.
std::string AnalyticsHelper::LevelStartedName(int level, int attempts) {
    return "LevelStarted:Level" + Pad(level, 3) + ":Attempt" + Pad(attempts, 2);
}
std::string AnalyticsHelper::LevelFailedName(int level, int attempts) {
    return "LevelFailed:Level" + Pad(level, 3) + ":Attempt" + Pad(attempts, 2);
}
std::string AnalyticsHelper::LevelCompletedName(int level, int attempts) {
    return "LevelCompleted:Level" + Pad(level, 3) + ":Attempt" + Pad(attempts, 2);
}
// The run total is part of the first segment, so each total makes a name group of its own: run 12
// on level 3 gives RunFinished012:Level003.
std::string AnalyticsHelper::LevelFinishedName(int totalRuns, int level) {
    return "RunFinished" + Pad(totalRuns, 3) + ":Level" + Pad(level, 3);
}
std::string AnalyticsHelper::WaveStartedName(int level, int wave) {
    return "Level" + Pad(level, 3) + ":WaveStarted" + Pad(wave, 2);
}
std::string AnalyticsHelper::WaveInfinityStartedName(int level, int wave) {
    // the event name is spelled so on the dashboards
    return "Level" + Pad(level, 3) + ":WaveInifinityStarted" + Pad(wave, 2);
}
// The power-up's level follows its name without a separator: level 3, character level 5 and a
// power-up "X" at level 2 give Level003:CharacterLevel05:PowerUp_X02.
std::string AnalyticsHelper::CharacterLevelUpName(int level, int characterLevel, std::string_view powerUp,
                                                  int powerUpLevel) {
    return "Level" + Pad(level, 3) + ":CharacterLevel" + Pad(characterLevel, 2) + ":PowerUp_" + std::string(powerUp) +
           Pad(powerUpLevel, 2);
}
std::string AnalyticsHelper::RescuedName(int level, std::string_view powerUp, int powerUpLevel) {
    return "Level" + Pad(level, 3) + ":Rescue:PowerUp_" + std::string(powerUp) + Pad(powerUpLevel, 2);
}
std::string AnalyticsHelper::PowerUpShowedName(std::string_view title, int level) {
    return "PowerUps:Showed:PowerUp_" + std::string(title) + Pad(level, 2);
}
std::string AnalyticsHelper::PowerUpChosenName(std::string_view powerUp, int level) {
    return "PowerUps:Chosen:PowerUp_" + std::string(powerUp) + Pad(level, 2);
}
std::string AnalyticsHelper::UpgradePurchasedName(std::string_view powerUp, int level) {
    return "Upgrades:Purchased:" + std::string(powerUp) + Pad(level, 2);
}
// Option carries the total number of upgrades, not the power-up's level: "X" at level 2 with a
// total of 7 gives Upgrades:ByOrder:Option07:X02.
std::string AnalyticsHelper::UpgradeByOrderName(std::string_view powerUp, int level, int totalUpgrades) {
    return "Upgrades:ByOrder:Option" + Pad(totalUpgrades, 2) + ":" + std::string(powerUp) + Pad(level, 2);
}

void AnalyticsHelper::SendDesign(const std::string& name) {
    DebugLine(name);
    Service().DesignEvent(name);
}

void AnalyticsHelper::GameStarted() {
    DebugLine("GameStarted");
    Service().GameStarted();
}

void AnalyticsHelper::LevelStarted(int level, int attempts) {
    DebugLine(LevelStartedName(level, attempts));
    // The service gets the numbers themselves, not the padded name logged above.
    Service().LevelStarted(level, attempts);
}

void AnalyticsHelper::LevelFailed(int level, int attempts) {
    DebugLine(LevelFailedName(level, attempts));
    Service().LevelFailed(level, attempts);
}

void AnalyticsHelper::LevelCompleted(int level, int attempts) {
    DebugLine(LevelCompletedName(level, attempts));
    Service().LevelCompleted(level, attempts);
}

void AnalyticsHelper::LevelFinished(int totalRuns, int level) { SendDesign(LevelFinishedName(totalRuns, level)); }

void AnalyticsHelper::WaveStarted(int level, int wave) { SendDesign(WaveStartedName(level, wave)); }

void AnalyticsHelper::WaveInfinityStarted(int level, int wave) { SendDesign(WaveInfinityStartedName(level, wave)); }

void AnalyticsHelper::CharacterLevelUp(int level, int characterLevel, std::string_view powerUp, int powerUpLevel) {
    SendDesign(CharacterLevelUpName(level, characterLevel, powerUp, powerUpLevel));
}

void AnalyticsHelper::Rescued(int level, std::string_view powerUp, int powerUpLevel) {
    SendDesign(RescuedName(level, powerUp, powerUpLevel));
}

// Each option offered becomes an event of its own, and an empty list sends none.
void AnalyticsHelper::PowerUpOptions(const std::vector<PowerUpOption>& options) {
    for (const PowerUpOption& option : options) SendDesign(PowerUpShowedName(option.Title, option.Level));
}

void AnalyticsHelper::PowerUpChosen(std::string_view powerUp, int level) { SendDesign(PowerUpChosenName(powerUp, level)); }

void AnalyticsHelper::PermanentUpgradePurchased(std::string_view powerUp, int level, int totalUpgrades) {
    // One purchase makes two events, the first grouped by power-up and the second by the upgrade
    // total.
    SendDesign(UpgradePurchasedName(powerUp, level));
    SendDesign(UpgradeByOrderName(powerUp, level, totalUpgrades));
}

}  // namespace game
