#include "engine/physics/ContactDispatch.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool IsEnter(ContactEvent event) { return event == ContactEvent::TriggerEnter || event == ContactEvent::CollisionEnter; }
}  // namespace

void ContactDispatch::Add(ContactEvent event, Collider& a, uint32_t serialA, Collider& b, uint32_t serialB,
                          const Contact& contact) {
    entries_.push_back({event, Ref<Collider>(&a), Ref<Collider>(&b), serialA, serialB, contact});
}

Collider* ContactDispatch::Live(const Ref<Collider>& collider, uint32_t serial) {
    Collider* c = collider.Get();
    if (!c || c->serial_ != serial || !c->IsActiveAndEnabled() || c->GetGameObject().IsDestroyed()) return nullptr;
    return c;
}

void ContactDispatch::Deliver() {
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return std::make_tuple(IsEnter(x.event), std::min(x.serialA, x.serialB), std::max(x.serialA, x.serialB)) <
               std::make_tuple(IsEnter(y.event), std::min(y.serialA, y.serialB), std::max(y.serialA, y.serialB));
    });
    for (const Entry& entry : entries) {
        bool aFirst = entry.serialA < entry.serialB;
        DeliverTo(entry, aFirst);
        DeliverTo(entry, !aFirst);
    }
}

void ContactDispatch::DeliverTo(const Entry& entry, bool toA) {
    const Ref<Collider>& receiverRef = toA ? entry.a : entry.b;
    const uint32_t receiverSerial = toA ? entry.serialA : entry.serialB;
    const Ref<Collider>& otherRef = toA ? entry.b : entry.a;
    const uint32_t otherSerial = toA ? entry.serialB : entry.serialA;
    Collider* receiver = Live(receiverRef, receiverSerial);
    if (!receiver || !Live(otherRef, otherSerial)) return;

    // a snapshot: behaviours added by a callback wait for the next contact
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : receiver->GetGameObject().Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(behaviour);

    for (const Ref<Behaviour>& ref : receivers) {
        receiver = Live(receiverRef, receiverSerial);
        Collider* other = Live(otherRef, otherSerial);
        if (!receiver || !other) break;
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
}

}  // namespace engine
