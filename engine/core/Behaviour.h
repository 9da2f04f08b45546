#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace engine {

class Collider;
struct Collision;

// A component with per-frame logic and frame tasks.
//   Start        once, before the first Update or FixedUpdate of this component;
//   FixedUpdate  each physics step; Update each frame; LateUpdate late in each frame;
//   trigger and collision enter and exit, after the physics step that found them.
// Deactivating the object stops every task of the behaviour; disabling the behaviour does not.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the task at once up to its first wait. Refused (with an error line) while the object
    // is not active in the scene.
    TaskHandle StartTask(Task task);
    // Stops a task if it still runs; the handle is cleared either way.
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    bool HasStarted() const { return started_; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Scene;
    friend class Engine;
    friend class PhysicsWorld;
    friend class ContactDispatch;

    bool started_ = false;
    bool pendingStart_ = false;
    size_t sceneIndex_ = 0;
    std::vector<TaskHandle> tasks_;
};

}  // namespace engine
