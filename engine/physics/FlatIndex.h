#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A flat hash map from a key (never 0: a pair of serials, an object's address) to a small value.
// Open addressing with linear probing, so a lookup usually reads one cache line; erasing shifts
// later entries back instead of leaving marks. It allocates only when it grows, never to add or
// erase within its size.
template <class V>
class FlatIndex {
public:
    // The value of `key`, or null. Valid until the next Set or Erase.
    const V* Find(uint64_t key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.key == key) return &slot.value;
            if (slot.key == 0) return nullptr;
        }
    }

    // Adds a key that is not there yet, or changes the value of one that is.
    void Set(uint64_t key, V value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();  // at most half full keeps probes short
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (slot.key == key) {
                slot.value = std::move(value);
                return;
            }
            if (slot.key == 0) {
                slot.key = key;
                slot.value = std::move(value);
                ++size_;
                return;
            }
        }
    }

    void Erase(uint64_t key) {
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
            bool reachable = hole < i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (reachable) continue;
            slots_[hole] = std::move(slots_[i]);
            slots_[i].key = 0;
            hole = i;
        }
    }

    size_t Size() const { return size_; }

    void Clear() {
        slots_.clear();
        size_ = 0;
        shift_ = 64;
    }

private:
    static constexpr size_t c_FirstCapacity = 64;

    struct Slot {
        uint64_t key = 0;  // 0: empty
        V value{};
    };

    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    size_t Mask() const { return slots_.size() - 1; }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        size_t capacity = old.empty() ? c_FirstCapacity : old.size() * 2;
        slots_.assign(capacity, Slot{});
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        size_ = 0;
        for (Slot& slot : old)
            if (slot.key != 0) Set(slot.key, std::move(slot.value));
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace engine
