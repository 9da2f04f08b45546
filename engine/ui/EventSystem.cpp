/*
 * Turns the pointer state of each frame into enter, exit, down, up, click and selection calls on
 * UI handlers. BeforeUpdate maps the pointer to canvas space, raycasts for the top graphic and
 * climbs from it to the component that takes its events. Hover, press and selection are held as
 * references and checked again before use, because any callback may disable or destroy a control.
 * The screen mapping and pointer kind are shared by all event systems in the process.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

struct ScreenMapping {
    float scale = 1.0f;
    vec2 offset{0.0f};
    EventSystem::PointerKind kind = EventSystem::PointerKind::Mouse;
};

ScreenMapping& Mapping() {
    static ScreenMapping mapping;
    return mapping;
}

PointerHandler* AsHandler(Component* component) { return dynamic_cast<PointerHandler*>(component); }

// A handler that can still take events: alive, active and enabled.
Component* Live(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

void EventSystem::SetScreenMapping(float scaleFactor, vec2 offsetPixels) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // ScreenToCanvas divides by this value.
    if (!(scaleFactor > 0.0f) || !std::isfinite(scaleFactor) || !std::isfinite(offsetPixels.x) ||
        !std::isfinite(offsetPixels.y)) {
        Log::Warning("[EventSystem] Screen mapping scale {} offset ({}, {}) is not usable; the mapping stays",
                     scaleFactor, offsetPixels.x, offsetPixels.y);
        return;
    }
    Mapping().scale = scaleFactor;
    Mapping().offset = offsetPixels;
}

void EventSystem::FitScreen(vec2 screenPixels) {
    if (!(screenPixels.x > 0.0f) || !(screenPixels.y > 0.0f)) {
        Log::Warning("[EventSystem] Screen size {}x{} is not a size; the mapping stays", screenPixels.x,
                     screenPixels.y);
        return;
    }
    const vec2 reference = Canvas::ReferenceSize();
    // The smaller ratio keeps the whole reference visible. A 1080 x 2400 screen gives min(1, 1.25)
    // = 1 and an offset of (0, 240), which leaves equal bars above and below.
    const float scale = std::min(screenPixels.x / reference.x, screenPixels.y / reference.y);
    SetScreenMapping(scale, (screenPixels - reference * scale) * 0.5f);
}

float EventSystem::ScaleFactor() { return Mapping().scale; }
vec2 EventSystem::ScreenOffset() { return Mapping().offset; }
vec2 EventSystem::ScreenToCanvas(vec2 screen) { return (screen - Mapping().offset) / Mapping().scale; }
vec2 EventSystem::CanvasToScreen(vec2 canvas) { return canvas * Mapping().scale + Mapping().offset; }
void EventSystem::SetPointerKind(PointerKind kind) { Mapping().kind = kind; }
EventSystem::PointerKind EventSystem::GetPointerKind() { return Mapping().kind; }

Graphic* EventSystem::RaycastTop(vec2 canvasPoint) const {
    Canvas::ActiveRootCanvases(scene_, canvases_);
    const ScreenStack* stack = scene_.FindSystem<ScreenStack>();
    // Both lists are in draw order, so walking them backwards meets the topmost element first.
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        if ((*canvas)->Mode() != Canvas::RenderMode::ScreenSpace || !(*canvas)->RaycastsEnabled()) continue;
        if (stack && !stack->TakesPointer(**canvas)) continue;
        (*canvas)->GraphicsInDrawOrder(graphics_);
        for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->RaycastTarget()) continue;
            const RectTransform* rect = graphic->GetRectTransform();
            // The first hit ends the search even if no handler belongs to it, so a plain raycast
            // target blocks the controls beneath it.
            if (rect && rect->ContainsCanvasPoint(canvasPoint)) return graphic;
        }
    }
    return nullptr;
}

Component* EventSystem::HandlerFor(Graphic* graphic) {
    if (!graphic) return nullptr;
    // The search starts at the graphic's own object and climbs, so the nearest handler wins and a
    // label inside a button leads to the button.
    for (const Transform* t = &graphic->GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            if (component->IsActiveAndEnabled() && !component->IsDestroyed() && AsHandler(component.get()))
                return component.get();
        }
    }
    return nullptr;
}

Selectable* EventSystem::Selected() const { return dynamic_cast<Selectable*>(selected_.Get()); }

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = Selected();
    if (old == selectable) return;
    // Stored before the callbacks, so a control that asks for the selection from OnDeselect or
    // OnSelect already sees the new one.
    selected_ = selectable;
    if (old) old->OnDeselect();
    if (selectable) selectable->OnSelect();
}

void EventSystem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Hover and press are dropped silently: no exit or up is sent for them.
    if (!enabled_) {
        hovered_.Reset();
        pressed_.Reset();
        pointerOverElement_ = false;
    }
}

void EventSystem::SetHovered(Component* handler, const PointerEvent& event) {
    // A hovered handler that has since been disabled or destroyed counts as none and gets no exit.
    Component* current = Live(hovered_);
    if (current == handler) return;
    hovered_ = handler;
    if (current) AsHandler(current)->OnPointerExit(event);
    // Checked again because the exit callback just before may have disabled the new handler.
    if (handler && handler->IsActiveAndEnabled()) AsHandler(handler)->OnPointerEnter(event);
}

void EventSystem::BeforeUpdate() {
    if (!enabled_ || !Engine::Exists()) return;
    const Input& input = Engine::Get().GetInput();
    PointerEvent event;
    event.screenPosition = input.PointerPosition();
    event.canvasPosition = ScreenToCanvas(event.screenPosition);
    const bool touch = GetPointerKind() == PointerKind::Touch;

    // Each call also refreshes pointerOverElement_, which is true over any hit graphic, with or
    // without a handler.
    auto handlerUnderPointer = [&]() -> Component* {
        Graphic* top = RaycastTop(event.canvasPosition);
        pointerOverElement_ = top != nullptr;
        return HandlerFor(top);
    };
    Component* under = handlerUnderPointer();

    if (input.PointerDown()) {
        SetHovered(under, event);
        // Compares handlers before the down is sent, so pressing the selected control again keeps
        // it selected.
        if (selected_.Get() && selected_.Get() != under) SetSelected(nullptr);
        pressed_ = under;
        if (Component* pressed = Live(pressed_)) AsHandler(pressed)->OnPointerDown(event);
        // the down may have changed what lies under the pointer (a tap within one frame)
        if (input.PointerUp()) under = handlerUnderPointer();
    }

    if (input.PointerUp()) {
        Component* pressed = Live(pressed_);
        // Reset before the callbacks, so no press is reported while the up and the click are
        // handled.
        pressed_.Reset();
        if (pressed) {
            AsHandler(pressed)->OnPointerUp(event);
            // Handlers are compared, not graphics: a press on a button's icon released on its
            // label still clicks. The up callback may have disabled the control, hence the second
            // check.
            if (pressed == under && pressed->IsActiveAndEnabled()) AsHandler(pressed)->OnPointerClick(event);
        }
        // after a touch there is no pointer left to hover; a mouse hovers over what the click left
        SetHovered(touch ? nullptr : handlerUnderPointer(), event);
        return;
    }

    // On a down frame the hover was already settled above, before the down was sent.
    if (!input.PointerDown()) SetHovered(touch && !input.PointerHeld() ? nullptr : under, event);
}

}  // namespace engine
