#pragma once

#include <vector>

#include "game/upgrades/WeaponUpgradeSet.h"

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
    PassiveUpgradePair damage;       // of every weapon
    PassiveUpgradePair attackSpeed;  // of every weapon: intervals and cooldowns shrink
    PassiveUpgradePair range;        // of every weapon
    UpgradeDataPermanentPassive* projectiles = nullptr;  // extra jets, bombs and sprays
    UpgradeDataPermanentPassive* revive = nullptr;
    UpgradeDataPermanentPassive* bonusWeapons = nullptr;
    WeaponUpgradeSet weapons;

    std::vector<UpgradeDataBase*> runUpgrades;        // the passives offered at level-up
    // The weapons offered at level-up: those the game can place. The other weapon tables are
    // made (their weapons read them) but not offered until their weapon is in the game.
    std::vector<UpgradeDataBase*> weaponUpgrades;
    std::vector<UpgradeDataBase*> permanentUpgrades;  // sold in the shop
    // Every upgrade that lasts one run, offered or not: the passives and all six weapon tables.
    // Each run's scene sets them back to level 0.
    std::vector<UpgradeDataBase*> temporaryUpgrades;
};

}  // namespace game
