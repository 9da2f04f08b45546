#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Narrowphase.h"

namespace engine {

class Behaviour;
class Collider;

enum class ContactEvent : uint8_t { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter };

// The enter and exit calls a physics step found, handed out after the step to the enabled
// behaviours on both colliders' own objects. Exits go first, then enters; within each, pairs go
// in the order their colliders joined the world. A call is skipped once either collider has left
// the world since the step (deactivated, disabled, destroyed), so callbacks may change anything.
class ContactDispatch {
public:
    // `contact.normal` points from b towards a. Serials name the registrations that met.
    void Add(ContactEvent event, Collider& a, uint32_t serialA, Collider& b, uint32_t serialB, const Contact& contact);
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    void Deliver();

private:
    struct Entry {
        ContactEvent event;
        Ref<Collider> a;
        Ref<Collider> b;
        uint32_t serialA;
        uint32_t serialB;
        Contact contact;
    };

    static Collider* Live(const Ref<Collider>& collider, uint32_t serial);
    void DeliverTo(const Entry& entry, bool toA);

    std::vector<Entry> entries_;
};

}  // namespace engine
