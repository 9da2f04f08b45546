#pragma once

#include "engine/core/Object.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/PushDownReceiver.h"

namespace game {

// The push-down look for an ExtendedButton. Without m_Button set, it takes the nearest button up its
// parent chain.
class ExtendedButtonReceiver : public PushDownReceiver {
public:
    ExtendedButtonReceiver() : PushDownReceiver("ExtendedButtonReceiver", "button") {}

    engine::Ref<ExtendedButton> m_Button;

protected:
    ControlStateEvents* FollowedControl() const override { return m_Button.Get(); }
    void Awake() override;
};

}  // namespace game
