#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A flat hash map from a pair key (never 0) to a position in the pair list. Open addressing with
// linear probing, so a lookup usually reads one cache line; erasing shifts later entries back
// instead of leaving marks.
class PairIndex {
public:
    static constexpr uint32_t c_None = ~uint32_t{0};

    uint32_t Find(uint64_t key) const;
    // Adds a key that is not there yet, or changes the value of one that is.
    void Set(uint64_t key, uint32_t value);
    void Erase(uint64_t key);
    size_t Size() const { return size_; }
    void Clear();

private:
    struct Slot {
        uint64_t key = 0;  // 0: empty
        uint32_t value = 0;
    };

    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    size_t Mask() const { return slots_.size() - 1; }
    void Grow();

    std::vector<Slot> slots_;
    size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace engine
