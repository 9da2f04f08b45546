// The benchmarks' global operator new and delete: malloc and free underneath, with every
// allocation counted, so a benchmark can report how many a frame or a step makes.
#include "bench/HeapCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Every operator new here goes through Allocate or AllocateAligned, which add to two running
// totals and then hand the size to Record. Record returns at once unless StartStackCensus has made
// the table and set the flag; after that it files each call stack by its return addresses.
// WriteStackCensus pauses recording and appends the stacks to a file by falling count. The table
// outlives a stop, so it can be written afterwards, and it keeps adding up across starts until
// ClearStackCensus.
std::atomic<uint64_t> g_Allocations{0};
std::atomic<uint64_t> g_Bytes{0};

// ---- the census: an open-addressed table of stacks, allocated once with malloc ----

constexpr int c_Frames = 16;
constexpr size_t c_Slots = 4096;

// A depth of 0 marks a free slot, which is why zeroed memory is an empty table. Only the first
// `depth` frames hold addresses.
struct StackEntry {
    void* frames[c_Frames];
    int depth;
    uint64_t count;
    uint64_t bytes;
};

StackEntry* g_Table = nullptr;
std::atomic<bool> g_Recording{false};
// Goes up once per allocation that finds no slot, so one unlisted stack met five times adds five.
uint64_t g_Dropped = 0;
thread_local bool t_InCensus = false;  // backtrace itself may allocate the first time

// Keeps at most the 16 innermost frames, so stacks that differ only further out share an entry.
// The thread's flag turns away an operator new made from inside backtrace, which would otherwise
// recurse; such a call still reaches the totals.
void Record(std::size_t size) {
    if (!g_Recording.load(std::memory_order_relaxed) || t_InCensus || !g_Table) return;
    t_InCensus = true;
    void* frames[c_Frames];
    const int depth = backtrace(frames, c_Frames);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    size_t slot = hash % c_Slots;
    // Linear probing, wrapping from slot 4095 to 0. Stopping at the first free slot is sound
    // because entries are never removed singly, only all together.
    for (size_t probe = 0; probe < c_Slots; ++probe, slot = (slot + 1) % c_Slots) {
        StackEntry& entry = g_Table[slot];
        if (entry.depth == 0) {
            std::memcpy(entry.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
            entry.depth = depth;
        } else if (entry.depth != depth || std::memcmp(entry.frames, frames, sizeof(void*) * static_cast<size_t>(depth))) {
            continue;
        }
        ++entry.count;
        entry.bytes += size;
        t_InCensus = false;
        return;
    }
    ++g_Dropped;
    t_InCensus = false;
}

void Count(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    g_Bytes.fetch_add(size, std::memory_order_relaxed);
    Record(size);
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which the throwing operator new would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment
    const std::size_t rounded = (size + align - 1) / align * align;
    // Size 20 at alignment 16 gives (20 + 15) / 16 * 16 = 32; size 0 rounds to 0 and so takes one
    // whole alignment unit. The totals hold the requested 20, not 32.
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

namespace bench {

HeapCount HeapCountNow() {
    return {g_Allocations.load(std::memory_order_relaxed), g_Bytes.load(std::memory_order_relaxed)};
}

void StartStackCensus() {
    if (!g_Table) {
        g_Table = static_cast<StackEntry*>(std::calloc(c_Slots, sizeof(StackEntry)));
        void* warm[c_Frames];
        t_InCensus = true;
        backtrace(warm, c_Frames);  // loads the unwinder now rather than inside a recorded frame
        t_InCensus = false;
    }
    g_Recording.store(true, std::memory_order_relaxed);
}

void StopStackCensus() { g_Recording.store(false, std::memory_order_relaxed); }

void ClearStackCensus() {
    if (g_Table) std::memset(g_Table, 0, c_Slots * sizeof(StackEntry));
    g_Dropped = 0;
}

uint64_t DroppedStacks() { return g_Dropped; }

void WriteStackCensus(const char* path, const char* heading, int stacks) {
    if (!g_Table) return;
    // Keeps this report's own work and other allocations from being newly recorded during the
    // scan; both later exits put the old state back.
    const bool recording = g_Recording.exchange(false);
    // the commonest stacks first, picked without a heap: at most `stacks` passes over the table
    std::FILE* out = std::fopen(path, "a");
    if (!out) {
        std::fprintf(stderr, "The allocation census could not be written to %s\n", path);
        g_Recording.store(recording);
        return;
    }
    std::fprintf(out, "# %s\n", heading);
    uint64_t below = UINT64_MAX;
    size_t lastSlot = c_Slots;
    for (int n = 0; n < stacks; ++n) {
        size_t best = c_Slots;
        for (size_t i = 0; i < c_Slots; ++i) {
            const StackEntry& e = g_Table[i];
            // Orders entries by falling count, then rising slot, and skips those already printed.
            // With counts 5, 9 and 5 in slots 3, 7 and 9, the passes pick 7, then 3, then 9; a
            // fourth finds nothing and ends the loop.
            if (e.depth == 0 || e.count > below || (e.count == below && i <= lastSlot)) continue;
            if (best == c_Slots || e.count > g_Table[best].count) best = i;
        }
        if (best == c_Slots) break;
        const StackEntry& e = g_Table[best];
        std::fprintf(out, "== %llu allocations, %llu bytes\n", static_cast<unsigned long long>(e.count),
                     static_cast<unsigned long long>(e.bytes));
        for (int f = 0; f < e.depth; ++f) std::fprintf(out, "%p\n", e.frames[f]);
        below = e.count;
        lastSlot = best;
    }
    if (g_Dropped) std::fprintf(out, "(%llu stacks did not fit the table)\n", static_cast<unsigned long long>(g_Dropped));
    std::fclose(out);
    g_Recording.store(recording);
}

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms hand a failed allocation back as null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// Both malloc and aligned_alloc blocks are released with free, so every form ignores size and
// alignment. Nothing is subtracted from the totals: they count allocations made, not memory in
// use.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
