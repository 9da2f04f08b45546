/*
 * Pays experience into the shared total, scaled by the factor of the run and permanent bonuses.
 */
#include "game/data/ExperienceGiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/FloatVariable.h"
#include "game/upgrades/CombinedBonusFactor.h"

namespace game {

void ExperienceGiver::GiveExperience(float experience) {
    if (!m_PlayerExperience) {
        engine::Log::Error("[ExperienceGiver] {} has no experience variable; {} experience lost", GetGameObject().Name(),
                           experience);
        return;
    }
    const float factor = CombinedBonusFactor(m_ExperienceUpgrade, m_ExperienceUpgradePermanent);
    // Only the new share is scaled: a total of 20, 10 experience and a factor of 1.5 give 35.
    m_PlayerExperience->SetValue(m_PlayerExperience->Value() + experience * factor);
}

}  // namespace game
