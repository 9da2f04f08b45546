#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/MathUtils.h"
#include "game/ui/components/ControlStateEvents.h"

namespace game {

// Sits on a child element of a game control and gives the control its push-down look: while the
// control is pressed the element moves down by m_YMove and its height changes by m_HeightChange;
// it goes back when the control returns to normal. With stayDownWhenDisabled a disabled control
// also looks pressed. Each kind of control has its own receiver, which names the control followed.
class PushDownReceiver : public engine::Component {
public:
    float m_YMove = -16.0f;
    float m_HeightChange = 0.0f;
    bool stayDownWhenDisabled = false;

    // The element's anchored position and size when it was created.
    engine::vec2 OriginalPosition() const { return m_OriginalPosition; }
    engine::vec2 OriginalSize() const { return m_OriginalSize; }

    void SetNormal();
    void SetPressed();

protected:
    // `logTag` heads this receiver's log lines; `controlKind` names the control in them.
    PushDownReceiver(const char* logTag, const char* controlKind) : m_LogTag(logTag), m_ControlKind(controlKind) {}

    // The control followed.
    virtual ControlStateEvents* FollowedControl() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const char* m_LogTag;
    const char* m_ControlKind;
    engine::vec2 m_OriginalPosition{0.0f};
    engine::vec2 m_OriginalSize{0.0f};
    // Held while enabled.
    engine::Subscription m_Normal;
    engine::Subscription m_Pressed;
    engine::Subscription m_Disabled;
};

}  // namespace game
