#pragma once

#include "engine/core/Component.h"

namespace game {

class FloatVariable;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Pays a killed enemy's experience into the run's total, grown by the experience bonus pair.
class ExperienceGiver : public engine::Component {
public:
    FloatVariable* m_PlayerExperience = nullptr;
    UpgradeDataPassive* m_ExperienceUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_ExperienceUpgradePermanent = nullptr;

    void GiveExperience(float experience);
};

}  // namespace game
