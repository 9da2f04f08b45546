#pragma once

#include <cstdint>

namespace bench {

// Every heap allocation the benchmark process makes goes through this count: the benchmarks
// replace the global operator new and delete with counting ones. Read it before and after the
// code under test; the difference is what that code allocated.
struct HeapCount {
    uint64_t allocations = 0;
    uint64_t bytes = 0;

    HeapCount operator-(const HeapCount& earlier) const {
        return {allocations - earlier.allocations, bytes - earlier.bytes};
    }
};

HeapCount HeapCountNow();

}  // namespace bench
