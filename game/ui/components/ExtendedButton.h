#pragma once

#include "engine/ui/Button.h"
#include "game/ui/components/ControlStateEvents.h"

namespace game {

// The game's button: it announces its visual states as plain events (so that its receivers can
// give it a push-down look) and, when m_UseSharedCooldown is set, takes part in one cooldown
// shared by every such button: a click acts only if at least c_SharedCooldownTime has passed since
// the last click that acted on any of them. The time of that click lives in TransferData under
// SHARED_COOLDOWN_TIME_KEY; a key never written counts as 0.5, so no such button acts before the
// engine has run for 1 s.
class ExtendedButton : public engine::Button, public ControlStateEvents {
public:
    using SelectionState = engine::Selectable::SelectionState;

    static constexpr const char* SHARED_COOLDOWN_TIME_KEY = "SHARED_COOLDOWN_TIME_KEY";
    static constexpr float c_SharedCooldownTime = 0.5f;

    bool m_UseSharedCooldown = false;

    // Logs, for each click listener, the name of its target object and then its method name.
    void ShowEvents() const;

    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void OnDisable() override;
};

}  // namespace game
