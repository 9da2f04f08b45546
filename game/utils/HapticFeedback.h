#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

// On an area effect: every m_EffectsToVibrate applications of the area give one short pop of the
// device's vibration (through the platform's haptics service, which a setting may switch off).
class HapticFeedback : public engine::Behaviour {
public:
    int m_EffectsToVibrate = 5;

    float EffectCount() const { return m_EffectCount; }
    void EffectApplied();

protected:
    void Start() override;

private:
    engine::Subscription m_Applied;
    float m_EffectCount = 0.0f;
};

}  // namespace game
