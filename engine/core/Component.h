#pragma once

#include "engine/core/Object.h"

namespace engine {

class Container;
class GameObject;
class Scene;
class Transform;

// Base of everything attached to a scene object. The engine drives the lifecycle:
//   Awake      once, when the object is first active in the scene;
//   OnEnable   each time it becomes active and enabled;
//   OnDisable  each time it stops being active and enabled;
//   OnDestroy  once, when it is destroyed (only if it ever woke).
// Inject runs before Awake and hands over the scene's single instances.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    virtual void Inject(Container&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;       // OnEnable delivered and not yet followed by OnDisable
    bool destroyed_ = false;  // OnDestroy delivered
};

}  // namespace engine
