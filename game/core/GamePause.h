#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace game {

class BoolVariable;

// The pause flag reaches the game clock through the components that name it: each one that has an
// m_GamePaused field hands the flag to the engine's clock when it wakes, and from then on reads
// pauses and gameplay time from the clock (engine::Time::GamePaused, GameDeltaTime, GameSeconds),
// never from the flag itself. A component without the flag is reported and pauses with the clock
// all the same.
class GamePause {
public:
    static void FeedClock(const engine::Component& owner, BoolVariable* pauseFlag, std::string_view tag);
};

}  // namespace game
