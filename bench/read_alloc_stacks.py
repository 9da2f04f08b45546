#!/usr/bin/env python3
"""Names the frames of an allocation census (DOUSE_ALLOC_STACKS, see bench/HeapCounter.h).

    build/profile/bench/bench_FrameAtCapBench   # with DOUSE_ALLOC_STACKS=/tmp/stacks.txt
    bench/read_alloc_stacks.py /tmp/stacks.txt build/profile/bench/bench_FrameAtCapBench

Prints each stack with function names and lines from addr2line, leaving out the frames of the
counting operator new and the standard library's own allocation machinery.
"""
import subprocess
import sys

SKIPPED = ("(anonymous namespace)::Count", "(anonymous namespace)::Allocate", "(anonymous namespace)::Record",
           "operator new", "std::__new_allocator", "std::allocator_traits", "__gnu_cxx::")


def main(census, binary):
    lines = open(census).read().splitlines()
    addresses = sorted({line for line in lines if line.startswith("0x")})
    result = subprocess.run(["addr2line", "-Cfs", "-e", binary] + addresses, capture_output=True, text=True,
                            check=True)
    named = result.stdout.splitlines()
    names = {a: f"{named[2 * i]}  {named[2 * i + 1]}" for i, a in enumerate(addresses)}
    for line in lines:
        if not line.startswith("0x"):
            print(line)
        elif not names[line].startswith(SKIPPED) and not names[line].startswith("??"):
            print("    " + names[line])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: read_alloc_stacks.py CENSUS_FILE BENCHMARK_BINARY")
    main(sys.argv[1], sys.argv[2])
