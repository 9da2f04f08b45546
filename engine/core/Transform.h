#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/MathUtils.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are
// computed from the chain of parents and cached until something in the chain changes.
class Transform {
public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(vec3 p);
    quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(quat q);
    vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(vec3 s);
    vec3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }

    vec3 Position() const;
    void SetPosition(vec3 p);
    quat Rotation() const;
    void SetRotation(quat q);
    void SetPositionAndRotation(vec3 p, quat q);
    vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(vec3 degrees) { SetRotation(math::Euler(degrees)); }
    // The world scale, ignoring any shear that rotated non-uniform parents produce.
    vec3 LossyScale() const;

    vec3 Forward() const { return Rotation() * math::Forward; }
    vec3 Right() const { return Rotation() * math::Right; }
    vec3 Up() const { return Rotation() * math::Up; }
    void SetForward(vec3 forward) { SetRotation(math::LookRotation(forward, math::Up)); }

    Transform* Parent() const { return parent_; }
    // Attach to a new parent (nullptr: a root of the scene). With worldPositionStays the object
    // keeps its world pose; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    Transform* Find(std::string_view childName) const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    vec3 TransformPoint(vec3 local) const;
    vec3 InverseTransformPoint(vec3 world) const;
    vec3 TransformDirection(vec3 local) const { return Rotation() * local; }
    vec3 InverseTransformDirection(vec3 world) const { return glm::inverse(Rotation()) * world; }

    void LookAt(vec3 worldPoint, vec3 up = math::Up);
    // Turn by Euler angles about the object's own axes.
    void Rotate(vec3 eulerDegrees);
    void RotateAround(vec3 axis, float degrees);  // about a world axis through the object
    void Translate(vec3 worldOffset) { SetPosition(Position() + worldOffset); }

    // Grows when the world pose of this transform changes, at least once between a read of the pose
    // and the next change (several moves of a parent with nobody looking may count once below it);
    // lets systems that read the pose when the version changed skip unmoved objects.
    uint64_t Version() const { return version_; }

    // The watcher that hears of this transform's changes (see TransformWatcher); 0 for none.
    uint32_t WatcherId() const { return watcher_; }
    void Watch(uint32_t watcherId) {
        watcher_ = watcherId;
        watchCalled_ = false;
    }
    void Unwatch() { Watch(0); }
    // The watcher has looked at the transform: the next change calls it again.
    void ClearWatchCall() { watchCalled_ = false; }
    // Tells the watcher of a change to the object that is not a move (a layer change).
    void NotifyWatcher() {
        if (watcher_ != 0 && !watchCalled_) CallWatcher();
    }

private:
    void MarkDirty();
    void CallWatcher();
    void UpdateCache() const;

    // What a move and a read of a clean pose touch sit together in 40 bytes: the world
    // translation (the matrix's last column), the watcher, the flags, the parent and the version,
    // then the children that a move walks.
    mutable glm::mat4 world_{1.0f};
    uint32_t watcher_ = 0;
    mutable bool dirty_ = true;
    bool watchCalled_ = false;  // the watcher heard of a change it has not looked at yet
    Transform* parent_ = nullptr;
    uint64_t version_ = 0;
    std::vector<Transform*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1.0f};
    mutable quat worldRotation_{1, 0, 0, 0};
    GameObject* owner_;
};

}  // namespace engine
