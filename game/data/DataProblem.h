#pragma once

#include <string>

namespace game {

// One thing wrong in a data file: which file, which entry in it ("stages[1].waves[3].enemies[0]
// .quantity", empty for the file as a whole) and what is wrong with it.
struct DataProblem {
    std::string file;
    std::string entry;
    std::string problem;

    // "assets/stages.json: stages[0].waves[2].time_to_spawn: must be a number >= 0"
    std::string Message() const;
};

}  // namespace game
