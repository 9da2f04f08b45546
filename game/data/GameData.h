#pragma once

#include <vector>

namespace game {

class BoolVariable;
class ExperienceTable;
class FloatVariable;
class IntSaveVariable;
class StageCollectionData;
class UpgradeDataBase;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// A passive bonus taken during a run and its counterpart bought in the shop.
struct PassiveUpgradePair {
    UpgradeDataPassive* run = nullptr;
    UpgradeDataPermanentPassive* permanent = nullptr;
};

// The data assets made at start, for the code that assembles the scene. All of them also sit in the
// asset registry under their names.
struct GameData {
    BoolVariable* gamePaused = nullptr;
    FloatVariable* playerExperience = nullptr;
    FloatVariable* globalHPBonus = nullptr;
    FloatVariable* globalMovementBonus = nullptr;
    FloatVariable* globalDamageBonus = nullptr;
    IntSaveVariable* currentStageNumber = nullptr;
    IntSaveVariable* totalAttempts = nullptr;

    StageCollectionData* stages = nullptr;
    ExperienceTable* experienceTable = nullptr;

    PassiveUpgradePair movement;
    PassiveUpgradePair health;
    PassiveUpgradePair regeneration;
    PassiveUpgradePair coins;
    PassiveUpgradePair experience;
    UpgradeDataPermanentPassive* revive = nullptr;
    UpgradeDataPermanentPassive* bonusWeapons = nullptr;

    std::vector<UpgradeDataBase*> runUpgrades;        // the passive bonuses offered at level-up
    std::vector<UpgradeDataBase*> weaponUpgrades;     // the weapons offered at level-up
    std::vector<UpgradeDataBase*> permanentUpgrades;  // sold in the shop
};

}  // namespace game
