#pragma once

#include <filesystem>

namespace engine {

// The kill test of the stored files needs its kills to land inside writes, not only between them.
// When DOUSE_KILL_INSIDE_WRITE holds a number N, the process kills itself with SIGKILL at the
// N-th moment inside a write (counted from 1 over the whole process: each stored-file write has
// a few such moments, see TextFile), after one line on standard error naming the file and the
// moment. Without the variable this costs one comparison per moment.
class WriteKillPoint {
public:
    static constexpr const char* c_Variable = "DOUSE_KILL_INSIDE_WRITE";

    static void Reach(const std::filesystem::path& file, const char* moment);
};

}  // namespace engine
