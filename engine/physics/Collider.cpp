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
    if (world_) {
        Rigidbody* body = world_->BodyOf(*this);
        if (!body || !body->IsDestroyed()) return body;
    }
    // out of play, or the body is on its way out: look at the objects themselves
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& component : t->GetGameObject().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->Enabled() && !body->IsDestroyed())
                return body;
    return nullptr;
}

void Collider::MarkShapeChanged() {
    ++shapeVersion_;
    if (world_) world_->OnColliderChanged(*this);
}

// the world lets go of it at its next step, as it does of a collider whose object is destroyed
void Collider::OnDestroyRequested() {
    if (world_) world_->OnColliderChanged(*this);
}

void Collider::OnEnable() { GetScene().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

}  // namespace engine
