/*
 * Rebuilds the list of usable buttons on the top screen each frame and finds the focused button in
 * it again, so buttons may appear, vanish or be disabled between frames. Update first settles
 * whether the pad or the pointer is in use, then which screen is on top, then moves the focus,
 * places the frame and last handles A.
 */
#include "game/ui/GamepadFocus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"

namespace game {

using engine::Key;

engine::Button* GamepadFocus::Focused() const { return focused_.Get(); }

std::vector<engine::Button*> GamepadFocus::ButtonsOn(const engine::Canvas& screen) const {
    std::vector<engine::Button*> buttons;
    // Buttons without a RectTransform are left out here, which lets the sort and PlaceFrame use
    // the component without a null check.
    for (engine::Button* button : screen.GetGameObject().GetComponentsInChildren<engine::Button>())
        if (button->IsActiveAndEnabled() && button->Interactable() && button->GetComponent<engine::RectTransform>())
            buttons.push_back(button);
    // reading order on the screen: rows from the top, within a row from the left
    auto centre = [](const engine::Button* b) {
        const engine::Rect rect = b->GetComponent<engine::RectTransform>()->CanvasRect();
        return (rect.min + rect.max) * 0.5f;
    };
    std::stable_sort(buttons.begin(), buttons.end(), [&](const engine::Button* a, const engine::Button* b) {
        const engine::vec2 ca = centre(a), cb = centre(b);
        // Centres at most 20 canvas units apart in height count as one row, so small layout
        // offsets don't break the order: at heights 300 and 315 the left one comes first. A larger
        // y is higher up.
        if (std::abs(ca.y - cb.y) > 20.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return buttons;
}

// Passing nullptr hides the frame. Otherwise it surrounds the button with the margin on each side,
// hence twice the margin in the size.
void GamepadFocus::PlaceFrame(engine::Button* button) {
    engine::RectTransform* frame = m_Frame.Get();
    if (!frame) return;
    // shown and hidden by its strength: switching it on and off would move the others in the
    // frame passes (see FloatingJoystick)
    if (auto* image = frame->GetComponent<engine::Image>()) image->SetAlpha(button ? m_FrameAlpha : 0.0f);
    if (!button) return;
    const engine::Rect rect = button->GetComponent<engine::RectTransform>()->CanvasRect();
    frame->Place({0.0f, 0.0f}, rect.min - engine::vec2(m_FrameMargin), rect.Size() + engine::vec2(2.0f * m_FrameMargin));
}

void GamepadFocus::Update() {
    const engine::Input& input = engine::Input::Current();
    for (Key key : {Key::PadA, Key::PadB, Key::PadStart, Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight})
        if (input.KeyDown(key)) padInUse_ = true;
    // Checked after the pad keys, so the pointer wins when both are used in one frame.
    if (input.PointerDown()) padInUse_ = false;
    const engine::ScreenStack* stack = GetScene().FindSystem<engine::ScreenStack>();
    engine::Canvas* top = stack ? stack->Top() : nullptr;
    if (top != screen_.Get()) {
        screen_ = top;
        focused_ = nullptr;
    }
    if (!top) {
        PlaceFrame(nullptr);
        return;
    }
    const std::vector<engine::Button*> buttons = ButtonsOn(*top);
    if (buttons.empty()) {
        focused_ = nullptr;
        PlaceFrame(nullptr);
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
    // A focus that is empty or no longer in the list falls back to the first button.
    long index = at == buttons.end() ? 0 : at - buttons.begin();
    const long count = static_cast<long>(buttons.size());
    if (input.KeyDown(Key::PadDown) || input.KeyDown(Key::PadRight)) index = (index + 1) % count;
    // Adding count keeps the remainder from going negative: from index 0 of 3 this gives 2, where
    // -1 % 3 would be -1.
    if (input.KeyDown(Key::PadUp) || input.KeyDown(Key::PadLeft)) index = (index + count - 1) % count;
    focused_ = buttons[static_cast<size_t>(index)];
    PlaceFrame(padInUse_ ? focused_.Get() : nullptr);
    // Comes last, after any move in the same frame, so the newly focused button is pressed. If the
    // press changes the screen, the next Update picks that up.
    if (input.KeyDown(Key::PadA)) focused_->Press();
}

}  // namespace game
