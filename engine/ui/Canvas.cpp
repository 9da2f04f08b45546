/*
 * Tracks enabled canvases in one process-wide list and works out the order in which a scene's root
 * canvases, and the graphics below each, are drawn. Enabling stamps a canvas from a growing
 * counter and lists it; disabling takes it out. The order query filters that list by scene and
 * sorts what remains, while graphics come from a depth-first walk of the hierarchy. The interface
 * scale is also one value for the whole process.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenStack.h"

namespace engine {

namespace {
float g_InterfaceScale = 1.0f;
void ResetInterfaceScale() { g_InterfaceScale = 1.0f; }
}  // namespace

void Canvas::SetInterfaceScale(float scale) {
    ProcessState::Register(&ResetInterfaceScale);
    // Zero, negative and NaN scales all fail the comparison and fall back to 1.
    g_InterfaceScale = scale > 0.0f ? scale : 1.0f;
}

float Canvas::InterfaceScale() { return g_InterfaceScale; }

float Canvas::RootScale() const {
    return followsInterfaceScale_ && mode_ == RenderMode::ScreenSpace && IsRootCanvas() ? g_InterfaceScale : 1.0f;
}

namespace {

std::vector<Ref<Canvas>>& LiveCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

uint64_t g_enableCounter = 0;

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    // An inactive object cuts off its whole subtree, whereas a disabled graphic is only left out
    // itself and its children are still visited.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
            out.push_back(graphic);
    }
    for (Transform* child : object.GetTransform().Children()) CollectGraphics(child->GetGameObject(), out);
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    ActiveRootCanvases(scene, out);
    return out;
}

void Canvas::ActiveRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    auto& live = LiveCanvases();
    // Dead references must go first, since the loop below dereferences each entry unchecked.
    std::erase_if(live, [](const Ref<Canvas>& ref) { return !ref; });
    out.clear();
    for (const auto& ref : live) {
        Canvas* canvas = ref.Get();
        if (&canvas->GetScene() == &scene && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    // pushed screens sit in their stack order between the other canvases and the always-on ones
    const ScreenStack* stack = scene.FindSystem<ScreenStack>();
    // The defaulted comparison follows the order of the fields, so reordering them changes the
    // drawing order. A pushed canvas at depth 2 with sort order 0 goes over one at depth 1 with
    // sort order 50.
    struct Key {
        int group;
        size_t depth;
        int sortOrder;
        uint64_t stamp;
        auto operator<=>(const Key&) const = default;
    };
    auto keyOf = [stack](const Canvas* canvas) {
        const size_t depth = stack ? stack->DepthOf(*canvas) : 0;
        const int group = depth != 0 ? 1 : canvas->alwaysOn_ ? 2 : 0;
        return Key{group, depth, canvas->sortOrder_, canvas->enableStamp_};
    };
    // a stable insertion sort: a scene has a handful of canvases, and std::stable_sort would ask
    // for a buffer on every call (the event system sorts them on every frame)
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        const Key key = keyOf(canvas);
        size_t at = i;
        for (; at > 0 && key < keyOf(out[at - 1]); --at) out[at] = out[at - 1];
        out[at] = canvas;
    }
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    GraphicsInDrawOrder(out);
    return out;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    CollectGraphics(GetGameObject(), out);
}

void Canvas::OnEnable() {
    // A fresh stamp on each enable puts a re-enabled canvas over others of equal sort order.
    enableStamp_ = ++g_enableCounter;
    LiveCanvases().emplace_back(this);
    GetScene().GetSystem<EventSystem>();
}

void Canvas::OnDisable() {
    std::erase_if(LiveCanvases(), [this](const Ref<Canvas>& ref) { return !ref || ref.Get() == this; });
}

}  // namespace engine
