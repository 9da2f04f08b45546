/*
 * Adds a wave's amount to the shared factor's current value: from 1.0, an amount of 0.25 gives
 * 1.25.
 */
#include "game/data/BonusInfo.h"

#include "engine/core/Log.h"
#include "game/data/FloatVariable.h"

namespace game {

void BonusInfo::Apply() const {
    if (!m_Bonus) {
        engine::Log::Error("[BonusInfo] No variable to add {} to", m_Amount);
        return;
    }
    m_Bonus->SetValue(m_Bonus->Value() + m_Amount);
}

}  // namespace game
