/*
 * Finds a key by starting at its home slot and stepping forward, wrapping at the end, until the
 * key or an empty slot turns up. Set, Erase and Grow therefore leave no gap between a key's home
 * and its slot, and the table keeps empty slots so that searches end.
 */
#include "engine/physics/PairIndex.h"

namespace engine {

namespace {
constexpr size_t c_FirstCapacity = 64;
}  // namespace

uint32_t PairIndex::Find(uint64_t key) const {
    if (slots_.empty()) return c_None;
    for (size_t i = Home(key);; i = (i + 1) & Mask()) {
        const Slot& slot = slots_[i];
        if (slot.key == key) return slot.value;
        if (slot.key == 0) return c_None;
    }
}

void PairIndex::Set(uint64_t key, uint32_t value) {
    // With 64 slots, 32 keys fit; the next call finds 33 * 2 = 66 and doubles the table.
    if ((size_ + 1) * 2 > slots_.size()) Grow();  // at most half full keeps probes short
    for (size_t i = Home(key);; i = (i + 1) & Mask()) {
        Slot& slot = slots_[i];
        if (slot.key == key) {
            slot.value = value;
            return;
        }
        if (slot.key == 0) {
            slot = {key, value};
            ++size_;
            return;
        }
    }
}

void PairIndex::Erase(uint64_t key) {
    if (slots_.empty()) return;
    size_t hole = Home(key);
    while (slots_[hole].key != key) {
        if (slots_[hole].key == 0) return;
        hole = (hole + 1) & Mask();
    }
    slots_[hole].key = 0;
    --size_;
    // pull back later entries of the run that would no longer be found past the hole
    for (size_t i = (hole + 1) & Mask(); slots_[i].key != 0; i = (i + 1) & Mask()) {
        size_t home = Home(slots_[i].key);
        // The second case is a run that wraps: with the hole at 62 and i at 1, home 63 stays put,
        // home 62 moves into the hole.
        bool reachable = hole < i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (reachable) continue;
        slots_[hole] = slots_[i];
        slots_[i].key = 0;
        hole = i;
    }
}

void PairIndex::Clear() {
    slots_.clear();
    size_ = 0;
    shift_ = 64;
}

void PairIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    size_t capacity = old.empty() ? c_FirstCapacity : old.size() * 2;
    slots_.assign(capacity, Slot{});
    shift_ = 64;
    // 64 slots give a shift of 58, so Home keeps the top 6 bits: 0 to 63.
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    size_ = 0;
    for (const Slot& slot : old)
        if (slot.key != 0) Set(slot.key, slot.value);
}

}  // namespace engine
