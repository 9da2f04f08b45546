/*
 * Ties a canvas's place on the ScreenStack to activation: Show and Hide only switch the object,
 * and the enable and disable callbacks push and pop.
 */
#include "engine/ui/ModalScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"

namespace engine {

void ModalScreen::Show() { GetGameObject().SetActive(true); }

void ModalScreen::Hide() { GetGameObject().SetActive(false); }

void ModalScreen::OnEnable() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) {
        Log::Error("[ModalScreen] {} has no canvas; nothing is pushed", GetGameObject().Name());
        return;
    }
    GetScene().GetSystem<ScreenStack>().Push(*canvas);
}

void ModalScreen::OnDisable() {
    Canvas* canvas = GetComponent<Canvas>();
    ScreenStack* stack = GetScene().FindSystem<ScreenStack>();
    // Contains is asked first because Pop logs a warning for a canvas that is not on the stack, as
    // when Push refused it.
    if (canvas && stack && stack->Contains(*canvas)) stack->Pop(*canvas);
}

}  // namespace engine
