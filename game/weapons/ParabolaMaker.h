#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"

namespace engine {
class Transform;
}

namespace game {

// Lays the points that carry a stream of water on an arc from a start to an end point: the
// straight line between them raised by a parabola that is 0 at both ends and m_MaxHeight in the
// middle. The ends and the points sit under one parent; their local positions are used.
class ParabolaMaker : public engine::Component {
public:
    // Editor-set.
    engine::Transform* m_StartPosition = nullptr;
    engine::Transform* m_EndPosition = nullptr;
    std::vector<engine::Transform*> m_Positions;  // in order from start to end
    float m_MaxHeight = 0.0f;

    // Places every point on the arc, each turned to look at the next one, the last turned as the
    // one before it. Nothing happens with fewer than 2 points or without both ends.
    void DoParabola();

    // The point at t (0 at s, 1 at e) of the arc of height h from s to e; nothing is clamped.
    static engine::vec3 Parabola(engine::vec3 s, engine::vec3 e, float h, float t);
};

}  // namespace game
