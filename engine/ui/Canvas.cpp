#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

std::vector<Ref<Canvas>>& LiveCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

uint64_t g_enableCounter = 0;

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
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
    auto& live = LiveCanvases();
    std::erase_if(live, [](const Ref<Canvas>& ref) { return !ref; });
    std::vector<Canvas*> out;
    for (const auto& ref : live) {
        Canvas* canvas = ref.Get();
        if (&canvas->GetScene() == &scene && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder_ != b->sortOrder_) return a->sortOrder_ < b->sortOrder_;
        return a->enableStamp_ < b->enableStamp_;
    });
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    CollectGraphics(GetGameObject(), out);
    return out;
}

void Canvas::OnEnable() {
    enableStamp_ = ++g_enableCounter;
    LiveCanvases().emplace_back(this);
    GetScene().GetSystem<EventSystem>();
}

void Canvas::OnDisable() {
    std::erase_if(LiveCanvases(), [this](const Ref<Canvas>& ref) { return !ref || ref.Get() == this; });
}

}  // namespace engine
