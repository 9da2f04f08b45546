#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"
#include "game/ui/components/ExtendedButton.h"

namespace game {

// Sits on a child element of an ExtendedButton and gives the button its push-down look: while the
// button is pressed the element moves down by m_YMove and its height changes by m_HeightChange;
// it goes back when the button returns to normal. With stayDownWhenDisabled a disabled button
// also looks pressed. Without m_Button set, it takes the nearest button up its parent chain.
class ExtendedButtonReceiver : public engine::Component {
public:
    engine::Ref<ExtendedButton> m_Button;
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
