#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"
#include "game/ui/components/ExtendedToggle.h"

namespace game {

// Sits on a child element of an ExtendedToggle and gives the toggle its push-down look: while the
// toggle is pressed the element moves down by m_YMove and its height changes by m_HeightChange;
// it goes back when the toggle returns to normal. With stayDownWhenDisabled a disabled toggle
// also looks pressed. Without m_Toggle set, it takes the nearest toggle up its parent chain.
class ExtendedToggleReceiver : public engine::Component {
public:
    engine::Ref<ExtendedToggle> m_Toggle;
    float m_YMove = -16.0f;
    float m_HeightChange = 0.0f;
    bool stayDownWhenDisabled = false;

    // The element's anchored position and size when it was created.
    engine::vec2 OriginalPosition() const { return m_OriginalPosition; }
    engine::vec2 OriginalSize() const { return m_OriginalSize; }

    void SetNormal();
    void SetPressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::vec2 m_OriginalPosition{0.0f};
    engine::vec2 m_OriginalSize{0.0f};
};

}  // namespace game
