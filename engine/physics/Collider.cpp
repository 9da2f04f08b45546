#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    MarkShapeChanged();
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
