#include "engine/physics/ContactDispatch.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool IsEnter(ContactEvent event) { return event == ContactEvent::TriggerEnter || event == ContactEvent::CollisionEnter; }
}  // namespace

void ContactDispatch::Add(ContactEvent event, uint32_t slotA, uint32_t serialA, uint32_t slotB, uint32_t serialB,
                          const Contact& contact) {
    entries_.push_back({event, slotA, slotB, serialA, serialB, static_cast<uint32_t>(entries_.size()), contact});
}

void ContactDispatch::Deliver(const PhysicsWorld& world) {
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    auto order = [](const Entry& e) {
        return std::make_tuple(IsEnter(e.event), std::min(e.serialA, e.serialB), std::max(e.serialA, e.serialB),
                               e.order);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& x, const Entry& y) { return order(x) < order(y); });
    for (const Entry& entry : entries) {
        bool aFirst = entry.serialA < entry.serialB;
        DeliverTo(world, entry, aFirst);
        DeliverTo(world, entry, !aFirst);
    }
}

void ContactDispatch::DeliverTo(const PhysicsWorld& world, const Entry& entry, bool toA) {
    const uint32_t receiverSlot = toA ? entry.slotA : entry.slotB;
    const uint32_t receiverSerial = toA ? entry.serialA : entry.serialB;
    const uint32_t otherSlot = toA ? entry.slotB : entry.slotA;
    const uint32_t otherSerial = toA ? entry.serialB : entry.serialA;
    Collider* receiver = world.LiveCollider(receiverSlot, receiverSerial);
    if (!receiver || !world.LiveCollider(otherSlot, otherSerial)) return;

    // a snapshot: behaviours added by a callback wait for the next contact
    std::vector<Ref<Behaviour>> receivers = std::move(receivers_);
    receivers.clear();
    for (const auto& component : receiver->GetGameObject().Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(behaviour);

    for (const Ref<Behaviour>& ref : receivers) {
        Collider* other = world.LiveCollider(otherSlot, otherSerial);
        if (!other || !world.LiveCollider(receiverSlot, receiverSerial)) break;
        Behaviour* behaviour = ref.Get();
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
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
    receivers_ = std::move(receivers);
}

}  // namespace engine
