#pragma once

#include "engine/math/MathUtils.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as one of its two colliders sees it: everything is about the other one.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's own object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
    vec3 point{0.0f};                  // where the two touch
    vec3 normal{0.0f, 1.0f, 0.0f};     // points from the other collider towards the receiver
};

}  // namespace engine
