#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// How strongly weapons prefer this enemy: the priority modes of the target trackers and the aim
// lock read it. A larger number pulls the enemy forward.
class WeaponTargetPriority : public engine::Component {
public:
    int32_t m_Priority = 0;

    int32_t Priority() const { return m_Priority; }
};

}  // namespace game
