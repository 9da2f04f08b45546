/*
 * Gives each Object a slot in a process-wide table when it is constructed and takes the slot back
 * when it is destroyed, raising the generation so that handles made earlier stop resolving.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : slot_(ObjectTable::Acquire(this)) {}

Object::~Object() { ObjectTable::Release(slot_); }

uint32_t Object::Generation() const { return ObjectTable::GenerationOf(slot_); }

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used, so a zero handle is always empty
    return slots;
}

std::vector<uint32_t>& ObjectTable::FreeSlots() {
    static std::vector<uint32_t> freeSlots;
    return freeSlots;
}

uint32_t ObjectTable::Acquire(Object* object) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    uint32_t index;
    if (!freeSlots.empty()) {
        // The slot freed last is reused first; its generation was already raised in Release.
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return index;
}

void ObjectTable::Release(uint32_t slot) {
    auto& entry = Slots()[slot];
    entry.object = nullptr;
    // A handle to slot 5, generation 1 fails once this makes it 2, even when another object takes
    // slot 5.
    ++entry.generation;
    if (entry.generation == 0) entry.generation = 1;  // zero marks an empty handle
    FreeSlots().push_back(slot);
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& entry = slots[slot];
    // A free slot holds a null object, so a matching generation still gives nullptr there.
    return entry.generation == generation ? entry.object : nullptr;
}

uint32_t ObjectTable::GenerationOf(uint32_t slot) { return Slots()[slot].generation; }

}  // namespace engine
