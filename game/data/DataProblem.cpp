/*
 * Builds the one-line text of a problem, leaving out the entry part when it is empty.
 */
#include "game/data/DataProblem.h"

namespace game {

std::string DataProblem::Message() const {
    std::string message = file;
    message += ": ";
    if (!entry.empty()) {
        message += entry;
        message += ": ";
    }
    message += problem;
    return message;
}

}  // namespace game
