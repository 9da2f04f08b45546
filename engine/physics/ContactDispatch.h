#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Narrowphase.h"

namespace engine {

class Behaviour;
class Collider;
class PhysicsWorld;

enum class ContactEvent : uint8_t { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter };

// The enter and exit calls a physics step found, handed out after the step to the enabled
// behaviours on both colliders' own objects. Exits go first, then enters; within each, pairs go
// in the order their colliders joined the world. A call is skipped once either collider has left
// the world since the step (deactivated, disabled, destroyed), so callbacks may change anything.
// Delivering allocates nothing once the lists have grown to the load: the calls are kept in two
// lists used in turn, and each collider's receivers are kept by the world.
class ContactDispatch {
public:
    // Colliders are named by their slot in the world and the serial of their registration;
    // `contact.normal` points from b towards a.
    void Add(ContactEvent event, uint32_t slotA, uint32_t serialA, uint32_t slotB, uint32_t serialB,
             const Contact& contact);
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    void Deliver(PhysicsWorld& world);

private:
    struct Entry {
        ContactEvent event;
        uint32_t slotA, slotB;
        uint32_t serialA, serialB;
        uint32_t order;  // of arrival, so that sorting is stable
        Contact contact;
    };

    void DeliverTo(PhysicsWorld& world, const Entry& entry, bool toA);
    // Whether either side has a behaviour that may hear the call: those nobody hears (a monster
    // bumping into a monster, where only the firefighter matters) are passed over unread.
    static bool AnyoneHears(PhysicsWorld& world, const Entry& entry);
    static bool Hears(const Behaviour& behaviour, ContactEvent event, int otherLayer);
    static void PrefetchAhead(const PhysicsWorld& world, const std::vector<Entry>& entries, size_t i);

    std::vector<Entry> entries_;
    std::vector<Entry> delivering_;  // the calls being handed out
    int depth_ = 0;  // above 1 while a callback steps the world again
};

}  // namespace engine
