#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace game {

// The numbers of one run the player sees on the end screen and the game keeps in the runs file.
struct RunStatistics {
    static constexpr const char* c_FileName = "runs.jsonl";
    // Damage enemies took from no weapon's hit (see WeaponDamageTally).
    static constexpr const char* c_OtherSource = "Other";

    int stage = 1;              // counted from 1
    std::string result = "unfinished";  // "victory", "defeat" or "unfinished"
    float runTime = 0.0f;       // seconds
    int level = 1;
    int kills = 0;              // monsters put out
    int firePatches = 0;        // fire patches put out
    std::map<std::string, float> damageByWeapon;
    float damageTaken = 0.0f;   // life the firefighter lost
    float coinsGained = 0.0f;
    int rescued = 0;            // civilians

    float TotalDamage() const;

    // One JSON object on one line, with a line break at its end.
    std::string ToJsonLine() const;

    // Appends the run to the runs file in `saveDirectory` as one line written at once. A line a
    // kill left unfinished before stays on its own, so every whole line can be read back. False,
    // with the reason in `error`, when the file can't be written.
    bool AppendTo(const std::filesystem::path& saveDirectory, std::string& error) const;
};

}  // namespace game
