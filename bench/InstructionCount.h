#pragma once

// Instruction counts of the measured code alone, for a run under callgrind started with
// --collect-atstart=no: the benchmark brackets what it measures with these, so the set-up (the
// content install, the settling frames) stays out of the profile. Instruction counts do not drift
// with the machine's load as times do, so they compare cases that ran at different moments.
// (Call counts in the profile still include the set-up's calls; costs do not.) Outside callgrind,
// or where its header is missing, both do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DOUSE_BENCH_CALLGRIND 1
#endif

namespace bench {

inline void StartInstructionCount() {
#ifdef DOUSE_BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

inline void StopInstructionCount() {
#ifdef DOUSE_BENCH_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

}  // namespace bench
