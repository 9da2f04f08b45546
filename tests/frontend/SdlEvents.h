#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "frontend/WindowedRunner.h"

namespace frontend::testing {

// SDL events pushed into a runner's window, as a player's mouse and keys would send them; the
// runner takes them at its next step. Points are given on the engine's reference screen.

// The window point (top left origin, in window points) over a reference point.
inline glm::ivec2 WindowPointOf(WindowedRunner& runner, glm::vec2 reference) {
    const ViewLayout& layout = runner.Layout();
    const glm::vec2 drawable = layout.ReferenceToDrawable(reference);
    const glm::vec2 perPoint = glm::vec2(layout.Drawable()) / glm::vec2(runner.GetWindow().PointSize());
    return {static_cast<int>(drawable.x / perPoint.x), static_cast<int>((layout.Drawable().y - drawable.y) / perPoint.y)};
}

// A left button going down or up over a reference point.
inline void PushMouse(WindowedRunner& runner, Uint32 type, glm::vec2 reference) {
    const glm::ivec2 at = WindowPointOf(runner, reference);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = runner.GetWindow().Id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The mouse moving to a reference point, no button held.
inline void PushMouseMotion(WindowedRunner& runner, glm::vec2 reference) {
    const glm::ivec2 at = WindowPointOf(runner, reference);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = runner.GetWindow().Id();
    e.motion.x = at.x;
    e.motion.y = at.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void PushKey(WindowedRunner& runner, Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = runner.GetWindow().Id();
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace frontend::testing
