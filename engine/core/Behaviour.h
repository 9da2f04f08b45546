#pragma once

#include <cstdint>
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

    // The layers of the colliders whose contacts this behaviour hears (all by default): the
    // world hands it no enter or exit call from a collider on another layer, as that collider's
    // layer stood in the step that found the contact. For a behaviour that reacts to one kind of
    // neighbour among a crowd of others, which would only be told of contacts it ignores.
    void SetContactLayers(uint32_t layers);
    uint32_t ContactLayers() const { return contactLayers_; }
    // Changes whenever a behaviour comes to hear fewer or more contacts than before (its layers
    // changed, or a contact call it leaves empty was met): what a world keeps of its receivers'
    // hearing is good while this stays the same.
    static uint64_t HearingVersion() { return hearingVersion_; }

protected:
    virtual void Start() {}
    // The empty defaults note that they were reached, so that the scene stops calling a kind of
    // behaviour that has nothing to do at that point of the frame.
    virtual void Update() { emptyCalls_ |= c_UpdateCall; }
    virtual void LateUpdate() { emptyCalls_ |= c_LateUpdateCall; }
    virtual void FixedUpdate() { emptyCalls_ |= c_FixedUpdateCall; }
    // The empty contact calls note it too, so that the world stops handing that kind of call
    // to this behaviour.
    virtual void OnTriggerEnter(Collider&) { NoteEmptyContact(c_TriggerEnterCall); }
    virtual void OnTriggerExit(Collider&) { NoteEmptyContact(c_TriggerExitCall); }
    virtual void OnCollisionEnter(const Collision&) { NoteEmptyContact(c_CollisionEnterCall); }
    virtual void OnCollisionExit(const Collision&) { NoteEmptyContact(c_CollisionExitCall); }
    virtual void OnApplicationPause(bool /*paused*/) {}

    // While its Update rests, the scene leaves the behaviour out of the Update pass without
    // looking at it: for one of thousands with nothing to do for a while (an idle particle
    // system), which wakes itself when it has work again. Woken during the pass, it is called in
    // that pass if its turn has not come yet.
    void RestUpdate(bool resting);

private:
    friend class Scene;
    friend class Engine;
    friend class PhysicsWorld;
    friend class ContactDispatch;

    // The frame calls, as bits.
    static constexpr uint8_t c_FixedUpdateCall = 1, c_UpdateCall = 2, c_LateUpdateCall = 4;
    static constexpr uint8_t c_AllCalls = c_FixedUpdateCall | c_UpdateCall | c_LateUpdateCall;
    // The contact calls, as bits of emptyContacts_: bit n for the ContactEvent of value n.
    static constexpr uint8_t c_TriggerExitCall = 1, c_CollisionExitCall = 2, c_TriggerEnterCall = 4,
                             c_CollisionEnterCall = 8;

    void NoteEmptyContact(uint8_t call);
    // The layers this behaviour hears a contact call of `kind` (a ContactEvent's value) from:
    // none once its class was found to leave that call empty.
    uint32_t HeardLayers(uint8_t kind) const { return (emptyContacts_ >> kind) & 1u ? 0 : contactLayers_; }

    bool started_ = false;
    bool pendingStart_ = false;
    uint8_t emptyCalls_ = 0;  // the frame calls its class leaves empty, as they were met
    uint8_t restingCalls_ = 0;
    uint8_t emptyContacts_ = 0;  // the contact calls its class leaves empty, as they were met
    uint32_t contactLayers_ = ~uint32_t{0};
    static inline uint64_t hearingVersion_ = 0;
    size_t sceneIndex_ = 0;
    std::vector<TaskHandle> tasks_;
};

}  // namespace engine
