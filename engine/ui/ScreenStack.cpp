/*
 * Keeps the pushed canvases in a vector, bottom first, and works out from it which one holds the
 * pointer. Lookups first drop entries whose canvas is gone, which is why const methods may change
 * the vector.
 */
#include "engine/ui/ScreenStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

void ScreenStack::Prune() const {
    std::erase_if(screens_, [](const Ref<Canvas>& screen) { return !screen; });
}

bool ScreenStack::Push(Canvas& screen) {
    const std::string& name = screen.GetGameObject().Name();
    if (screen.Mode() != Canvas::RenderMode::ScreenSpace || !screen.IsRootCanvas()) {
        Log::Warning("[ScreenStack] {} is not a root screen-space canvas; only a whole screen is pushed", name);
        return false;
    }
    if (Contains(screen)) {
        Log::Warning("[ScreenStack] {} is on the stack already; a screen is pushed once", name);
        return false;
    }
    screens_.emplace_back(&screen);
    return true;
}

bool ScreenStack::Pop(Canvas& screen) {
    Prune();
    auto it = std::find(screens_.begin(), screens_.end(), &screen);
    if (it == screens_.end()) {
        Log::Warning("[ScreenStack] {} is not on the stack; nothing to pop", screen.GetGameObject().Name());
        return false;
    }
    screens_.erase(it);
    return true;
}

size_t ScreenStack::DepthOf(const Canvas& screen) const {
    Prune();
    for (size_t i = 0; i < screens_.size(); ++i)
        if (screens_[i].Get() == &screen) return i + 1;
    return 0;
}

size_t ScreenStack::Count() const {
    Prune();
    return screens_.size();
}

Canvas* ScreenStack::Top() const {
    Prune();
    // Prune has just run, so the canvas is used without a null check. Hidden screens are passed
    // over: with A, B and C pushed and C inactive, B is the top.
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if (Canvas* screen = it->Get(); screen->IsActiveAndEnabled()) return screen;
    return nullptr;
}

bool ScreenStack::TakesPointer(const Canvas& canvas) const {
    const Canvas* top = Top();
    // With no shown screen on the stack nothing is modal, so every canvas takes the pointer.
    return !top || top == &canvas || canvas.IsAlwaysOn();
}

}  // namespace engine
