#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The one place through which the game reports a run and the shop: the level events go to the
// publisher's service as structured events, everything else as design events named by colon
// separated parts. No state of its own.
class AnalyticsHelper {
public:
    struct PowerUpOption {
        std::string Title;
        int Level = 0;
    };

    // When set, every report is first written to the log as "[ANALYTICS] " and its name.
    static inline bool s_Debug = false;

    static void GameStarted();
    static void LevelStarted(int level, int attempts);
    static void LevelFailed(int level, int attempts);
    static void LevelCompleted(int level, int attempts);
    static void LevelFinished(int totalRuns, int level);
    static void WaveStarted(int level, int wave);
    static void WaveInfinityStarted(int level, int wave);
    static void CharacterLevelUp(int level, int characterLevel, std::string_view powerUp, int powerUpLevel);
    static void Rescued(int level, std::string_view powerUp, int powerUpLevel);
    static void PowerUpOptions(const std::vector<PowerUpOption>& options);
    static void PowerUpChosen(std::string_view powerUp, int level);
    static void PermanentUpgradePurchased(std::string_view powerUp, int level, int totalUpgrades);

    // The event names, as sent.
    static std::string LevelStartedName(int level, int attempts);
    static std::string LevelFailedName(int level, int attempts);
    static std::string LevelCompletedName(int level, int attempts);
    static std::string LevelFinishedName(int totalRuns, int level);
    static std::string WaveStartedName(int level, int wave);
    static std::string WaveInfinityStartedName(int level, int wave);
    static std::string CharacterLevelUpName(int level, int characterLevel, std::string_view powerUp, int powerUpLevel);
    static std::string RescuedName(int level, std::string_view powerUp, int powerUpLevel);
    static std::string PowerUpShowedName(std::string_view title, int level);
    static std::string PowerUpChosenName(std::string_view powerUp, int level);
    static std::string UpgradePurchasedName(std::string_view powerUp, int level);
    static std::string UpgradeByOrderName(std::string_view powerUp, int level, int totalUpgrades);

    // The integer in decimal, padded with leading zeros to at least `digits` digits (the sign, if
    // any, before the zeros): Pad(7, 3) is "007", Pad(1234, 3) is "1234".
    static std::string Pad(int value, int digits);

private:
    static void SendDesign(const std::string& name);
};

}  // namespace game
