#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"

namespace game {

class Player;

// Keeps the camera rig at an offset from the firefighter, closing the gap with a smoothed lag.
// Only the position follows; the rig's orientation is left alone.
class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<Player> m_Target;  // the scene's player when not set
    engine::vec3 m_Offset{0.0f};
    float m_Speed = 5.0f;  // per second

    // Where the rig wants to be: the target's position plus the offset.
    engine::vec3 TargetPosition() const;
    void Inject(engine::Container& container) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool HasTarget();

};

}  // namespace game
