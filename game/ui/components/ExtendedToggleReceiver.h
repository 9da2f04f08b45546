#pragma once

#include "engine/core/Object.h"
#include "game/ui/components/ExtendedToggle.h"
#include "game/ui/components/PushDownReceiver.h"

namespace game {

// The push-down look for an ExtendedToggle. Without m_Toggle set, it takes the nearest toggle up its
// parent chain.
class ExtendedToggleReceiver : public PushDownReceiver {
public:
    ExtendedToggleReceiver() : PushDownReceiver("ExtendedToggleReceiver", "toggle") {}

    engine::Ref<ExtendedToggle> m_Toggle;

protected:
    ControlStateEvents* FollowedControl() const override { return m_Toggle.Get(); }
    void Awake() override;
};

}  // namespace game
