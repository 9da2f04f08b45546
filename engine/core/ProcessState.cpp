#include "engine/core/ProcessState.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<ProcessState::ResetFunction>& Resets() {
    static std::vector<ProcessState::ResetFunction> resets;
    return resets;
}
}  // namespace

void ProcessState::Register(ResetFunction reset) {
    auto& resets = Resets();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ProcessState::ResetAll() {
    // by index: a reset may touch state whose first use registers another reset
    for (size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

}  // namespace engine
