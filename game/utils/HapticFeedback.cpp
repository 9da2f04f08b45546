/*
 * Counts applications of the area effect, fires a haptic pop when the count reaches the threshold,
 * and starts again from zero.
 */
#include "game/utils/HapticFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/weapons/WeaponAOE.h"

namespace game {

void HapticFeedback::Start() {
    engine::PlatformServices::Haptics().Initialize();
    if (WeaponAOE* area = GetComponent<WeaponAOE>())
        m_Applied = area->OnEffectApplied.Connect([this] { EffectApplied(); });
    else
        engine::Log::Warning("[HapticFeedback] {} has no area effect; it never vibrates", GetGameObject().Name());
}

void HapticFeedback::EffectApplied() {
    m_EffectCount += 1.0f;
    // With the default of 5, four applications return here and the fifth pops; a threshold of 1 or
    // less pops each time.
    if (m_EffectCount < static_cast<float>(m_EffectsToVibrate)) return;
    engine::PlatformServices::Haptics().Pop();
    m_EffectCount = 0.0f;
}

}  // namespace game
