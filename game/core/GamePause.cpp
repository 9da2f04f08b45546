/*
 * Connects a component's pause flag to the engine's clock, which takes it as its pause source from
 * then on.
 */
#include "game/core/GamePause.h"

#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "game/data/BoolVariable.h"

namespace game {

void GamePause::FeedClock(const engine::Component& owner, BoolVariable* pauseFlag, std::string_view tag) {
    if (!engine::MissingReference::Check(owner, pauseFlag, tag, "m_GamePaused",
                                         "it pauses with the game clock all the same"))
        return;
    // Without an engine there is no clock to feed, and the call does nothing.
    if (engine::Engine::Exists()) engine::Engine::Get().Clock().SetPauseSource(pauseFlag);
}

}  // namespace game
