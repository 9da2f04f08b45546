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

// The allocation census: while it records, every allocation's call stack is counted, so a
// benchmark can name the code behind its allocations. Recording takes no heap of its own (the
// table is one malloc made at the first start, and a full table drops further stacks, which
// DroppedStacks counts). WriteStackCensus appends the commonest stacks under a heading, as raw
// return addresses one a line; `addr2line -Cfip -e <benchmark>` turns them into names in a
// build with frame pointers and a fixed load address (the "profile" preset).
void StartStackCensus();
void StopStackCensus();
void WriteStackCensus(const char* path, const char* heading, int stacks);
void ClearStackCensus();
uint64_t DroppedStacks();

}  // namespace bench
