#include "engine/physics/ContactDispatch.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool IsEnter(ContactEvent event) { return event == ContactEvent::TriggerEnter || event == ContactEvent::CollisionEnter; }
}  // namespace

bool ContactDispatch::Hears(const Behaviour& behaviour, ContactEvent event, int otherLayer) {
    if (otherLayer < 0 || otherLayer >= Physics::c_LayerCount) return true;
    return (behaviour.HeardLayers(static_cast<uint8_t>(event)) >> otherLayer) & 1u;
}

void ContactDispatch::Add(ContactEvent event, uint32_t slotA, uint32_t serialA, uint32_t slotB, uint32_t serialB,
                          const Contact& contact) {
    entries_.push_back({event, slotA, slotB, serialA, serialB, static_cast<uint32_t>(entries_.size()), contact});
}

void ContactDispatch::Deliver(PhysicsWorld& world) {
    ++depth_;
    // a callback that steps the world again delivers its own calls from a list of its own
    std::vector<Entry> nested;
    std::vector<Entry>& entries = depth_ == 1 ? delivering_ : nested;
    entries.swap(entries_);
    auto order = [](const Entry& e) {
        return std::make_tuple(IsEnter(e.event), std::min(e.serialA, e.serialB), std::max(e.serialA, e.serialB),
                               e.order);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& x, const Entry& y) { return order(x) < order(y); });
    for (size_t i = 0; i < entries.size(); ++i) {
        PrefetchAhead(world, entries, i);
        const Entry& entry = entries[i];
        if (!AnyoneHears(world, entry)) continue;
        bool aFirst = entry.serialA < entry.serialB;
        DeliverTo(world, entry, aFirst);
        DeliverTo(world, entry, !aFirst);
    }
    entries.clear();
    --depth_;
}

void ContactDispatch::PrefetchAhead(const PhysicsWorld& world, const std::vector<Entry>& entries, size_t i) {
    // the colliders of a call lie all over memory: their records are asked for a few calls
    // ahead, and the colliders and objects they point to once those records have arrived
    constexpr size_t c_RecordsAhead = 4;
    constexpr size_t c_OwnersAhead = 2;
    if (i + c_RecordsAhead < entries.size()) {
        const Entry& ahead = entries[i + c_RecordsAhead];
        world.PrefetchSlot(ahead.slotA);
        world.PrefetchSlot(ahead.slotB);
    }
    if (i + c_OwnersAhead < entries.size()) {
        const Entry& ahead = entries[i + c_OwnersAhead];
        world.PrefetchOwners(ahead.slotA);
        world.PrefetchOwners(ahead.slotB);
    }
}

bool ContactDispatch::AnyoneHears(PhysicsWorld& world, const Entry& entry) {
    // a call goes only between two colliders still in the world (a gone one is never live again)
    const auto& records = world.testRecords_;
    if (records[entry.slotA].serial != entry.serialA || records[entry.slotB].serial != entry.serialB) return false;
    const uint8_t kind = static_cast<uint8_t>(entry.event);
    return world.MayHear(entry.slotA, kind, records[entry.slotB].layer) ||
           world.MayHear(entry.slotB, kind, records[entry.slotA].layer);
}

void ContactDispatch::DeliverTo(PhysicsWorld& world, const Entry& entry, bool toA) {
    const uint32_t receiverSlot = toA ? entry.slotA : entry.slotB;
    const uint32_t receiverSerial = toA ? entry.serialA : entry.serialB;
    const uint32_t otherSlot = toA ? entry.slotB : entry.slotA;
    const uint32_t otherSerial = toA ? entry.serialB : entry.serialA;
    Collider* other = world.LiveCollider(otherSlot, otherSerial);
    if (!other || !world.LiveCollider(receiverSlot, receiverSerial)) return;
    const int otherLayer = world.testRecords_[otherSlot].layer;

    // The behaviours as they are now: ones added by a callback wait for the next contact. The
    // list is kept by the world, which may move it when a callback adds a collider, so it is
    // read through the slot each time; a callback that takes the receiver out of the world ends
    // the walk before the list is read again.
    const std::vector<Ref<Behaviour>>& current = world.ReceiversOf(receiverSlot);
    std::vector<Ref<Behaviour>> snapshot;
    if (depth_ > 1) snapshot = current;
    // only a callback can take either collider out of the world: they are looked at again after each
    bool called = false;
    for (size_t i = 0;; ++i) {
        if (called) {
            other = world.LiveCollider(otherSlot, otherSerial);
            if (!other || !world.LiveCollider(receiverSlot, receiverSerial)) break;
            called = false;
        }
        const std::vector<Ref<Behaviour>>& receivers = depth_ > 1 ? snapshot : world.proxies_[receiverSlot].receivers;
        if (i >= receivers.size()) break;
        Behaviour* behaviour = receivers[i].Get();
        if (!behaviour || !behaviour->IsActiveAndEnabled() || !Hears(*behaviour, entry.event, otherLayer)) continue;
        called = true;
        switch (entry.event) {
            case ContactEvent::TriggerEnter: behaviour->OnTriggerEnter(*other); break;
            case ContactEvent::TriggerExit: behaviour->OnTriggerExit(*other); break;
            case ContactEvent::CollisionEnter:
            case ContactEvent::CollisionExit: {
                Collision collision;
                collision.collider = other;
                collision.gameObject = &other->GetGameObject();
                collision.rigidbody = other->AttachedRigidbody();
                collision.point = entry.contact.point;
                collision.normal = toA ? entry.contact.normal : -entry.contact.normal;
                if (entry.event == ContactEvent::CollisionEnter) {
                    behaviour->OnCollisionEnter(collision);
                } else {
                    behaviour->OnCollisionExit(collision);
                }
                break;
            }
        }
    }
}

}  // namespace engine
