/*
 * Keeps scene objects in a tree and works out their world poses only when asked. A setter writes a
 * local value and calls MarkDirty, which flags the subtree and tells the watcher; a later read
 * goes through UpdateCache, which cleans the parents before the transform itself. So a clean
 * transform has only clean ancestors, and a dirty one only dirty descendants. World setters turn
 * the wanted value into a local one and go through the local setters. A root answers position and
 * rotation straight from its local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(&owner) {}

Transform::~Transform() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::MarkDirty() {
    ++version_;
    NotifyWatcher();
    // A dirty transform's whole subtree is dirty already, and has changed version since its pose
    // was last read (reading a pose cleans it and every transform above it, never one below):
    // walking it again would only repeat that, once for every write of a step.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_)
        if (!child->dirty_) child->MarkDirty();
}

void Transform::CallWatcher() {
    // Set before the call, so that a change made inside the callback does not call the watcher
    // again.
    watchCalled_ = true;
    if (TransformWatcher* watcher = TransformWatcher::Find(watcher_)) {
        watcher->OnWatchedTransformChanged(*this);
    } else {
        watcher_ = 0;  // its watcher is gone
    }
}

void Transform::UpdateCache() const {
    if (!dirty_) return;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->LocalToWorld() * local;
        // Kept as a product of quaternions, since a matrix with scale in it would not give the
        // rotation back directly.
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateCache();
    return world_;
}

vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // The parent's inverse matrix takes the point into the parent's space: under an unrotated,
    // unscaled parent at x = 10, world x = 12 becomes local x = 2.
    SetLocalPosition(vec3(glm::inverse(parent_->LocalToWorld()) * vec4(p, 1.0f)));
}

quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    UpdateCache();
    return worldRotation_;
}

void Transform::SetRotation(quat q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    // World is parent times local, so local is the parent's inverse times world: a yaw of 120
    // degrees under a parent at 90 leaves 30.
    SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
}

void Transform::SetPositionAndRotation(vec3 p, quat q) {
    SetPosition(p);
    SetRotation(q);
}

vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return parent_->LossyScale() * localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still attached; after the switch it
    // would come from the new one.
    vec3 worldPosition = Position();
    quat worldRotation = Rotation();
    vec3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkDirty();
    if (worldPositionStays) {
        if (parent_) {
            vec3 parentScale = parent_->LossyScale();
            // A world scale of 6 under a parent scale of 2 needs a local 3. An axis the parent
            // flattens to 0 gets 0 instead of a division by zero.
            localScale_ = vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
        } else {
            localScale_ = worldScale;
        }
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    owner_->OnParentChanged();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Looks at direct children only and answers the first of that name, or null.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->GetGameObject().Name() == childName) return child;
    return nullptr;
}

vec3 Transform::TransformPoint(vec3 local) const { return vec3(LocalToWorld() * vec4(local, 1.0f)); }

vec3 Transform::InverseTransformPoint(vec3 world) const {
    return vec3(glm::inverse(LocalToWorld()) * vec4(world, 1.0f));
}

void Transform::LookAt(vec3 worldPoint, vec3 up) {
    vec3 direction = worldPoint - Position();
    if (glm::length(direction) < 1e-9f) return;
    SetRotation(math::LookRotation(direction, up));
}

// Multiplying on the right turns about the object's own axes; RotateAround multiplies on the left
// to turn about a world axis.
void Transform::Rotate(vec3 eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

void Transform::RotateAround(vec3 axis, float degrees) { SetRotation(math::AngleAxis(degrees, axis) * Rotation()); }

}  // namespace engine
