#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    MarkShapeChanged();
}

void Collider::SetCenter(vec3 center) {
    if (!math::IsFinite(center)) {
        Log::Error("{} on '{}': centre is not finite; kept the old one", kindName_, GetGameObject().Name());
        return;
    }
    center_ = center;
    MarkShapeChanged();
}

vec3 Collider::WorldCenter() const {
    // most colliders sit on their object's origin, which needs no matrix
    return center_ == vec3(0.0f) ? GetTransform().Position() : GetTransform().TransformPoint(center_);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (Rigidbody* body : t->GetGameObject().GetComponents<Rigidbody>())
            if (body->Enabled()) return body;
    return nullptr;
}

void Collider::OnEnable() { GetScene().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

}  // namespace engine
