#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonReader.h"
#include "game/upgrades/RarityLevel.h"
#include "game/upgrades/WeaponUpgradesFile.h"

namespace game {

// What assets/upgrades.json says, checked. One field per passive kind, each with the upgrade taken
// during a run and the one bought in the shop (revive and bonus_weapons are bought only):
//   { "movement": { "run": { "name", "title", "icon", "unit", "percentage",
//                            "levels": [1, 1.1, ...], "draw_weight", "rarity" },
//                   "permanent": { "name", "title", "icon", "unit", "percentage",
//                                  "levels": [ { "value": 1 }, { "value": 1.05, "cost": 100 }, ... ] } },
//     "health": ..., "regeneration": ..., "coins": ..., "experience": ..., "damage": ..., "attack_speed": ...,
//     "range": ..., "projectiles": ..., "revive": ..., "bonus_weapons": ...,
//     "weapons": { the six weapon tables, see WeaponUpgradesFile } }
// Factor tables (percentage true) start at 1, amount tables at 0; no level is worth less than the
// one before it.
struct UpgradesFile {
    struct Kind {
        const char* key;
        bool hasRun;        // also taken during a run, not only bought
        bool isFactor;      // values are factors shown as percentages; otherwise plain amounts
        bool wholeAmounts;  // counts of something (revives, weapons)
    };
    static const std::vector<Kind>& Kinds();

    struct Upgrade {
        std::string name;
        std::string namePath;
        std::string title;
        std::string icon;
        std::string unit;
        bool percentage = false;
        std::vector<float> values;
        std::vector<float> costs;  // permanent only; entry 0 is never paid
        int drawWeight = 1;        // run only
        RarityLevel rarity = RarityLevel::COMMON;
    };
    struct Entry {
        const Kind* kind = nullptr;
        std::optional<Upgrade> run;
        std::optional<Upgrade> permanent;
    };

    std::vector<Entry> entries;  // in the order of Kinds()
    WeaponUpgradesFile weapons;

    const Entry* Find(std::string_view key) const;

    static UpgradesFile Read(JsonReader& reader);
    // "COMMON" or "RARE"; anything else is reported.
    static std::optional<RarityLevel> ReadRarity(const JsonEntry& entry);
};

}  // namespace game
