#pragma once

namespace game {

// Names of the shared assets in the asset registry. The two saved integers are also their keys in
// stored settings, so these names must never change.
struct GameAssetNames {
    static constexpr const char* c_GamePaused = "GamePaused";
    static constexpr const char* c_PlayerExperience = "PlayerExperience";
    static constexpr const char* c_GlobalHPBonus = "GlobalHPBonus";
    static constexpr const char* c_GlobalMovementBonus = "GlobalMovementBonus";
    static constexpr const char* c_GlobalDamageBonus = "GlobalDamageBonus";
    static constexpr const char* c_CurrentStageNumber = "CurrentStageNumber";
    static constexpr const char* c_TotalAttempts = "TotalAttempts";
    static constexpr const char* c_StageCollection = "StageCollection";
    static constexpr const char* c_ExperienceTable = "ExperienceTable";
    // The name of the file the current run's replay goes to (empty when it is not recorded), for
    // the end screen to show.
    static constexpr const char* c_ReplayFileName = "ReplayFileName";
};

}  // namespace game
