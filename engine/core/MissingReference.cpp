#include "engine/core/MissingReference.h"

#include <set>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

// The slot and generation name one component for good: a later one in the same slot has another
// generation.
using Key = std::tuple<uint32_t, uint32_t, std::string>;

void Forget();

std::set<Key>& Reported() {
    static std::set<Key> reported;
    static const bool registered = (ProcessState::Register(&Forget), true);
    (void)registered;
    return reported;
}

// A new engine in the same process starts with nothing reported.
void Forget() { Reported().clear(); }

Key KeyOf(const Component& component, std::string_view field) {
    return {component.SlotIndex(), component.Generation(), std::string(field)};
}

}  // namespace

void MissingReference::Report(const Component& component, std::string_view tag, std::string_view field,
                              std::string_view consequence) {
    if (!Reported().insert(KeyOf(component, field)).second) return;
    if (consequence.empty())
        Log::Error("[{}] {} has no {}", tag, component.GetGameObject().Name(), field);
    else
        Log::Error("[{}] {} has no {}; {}", tag, component.GetGameObject().Name(), field, consequence);
}

bool MissingReference::WasReported(const Component& component, std::string_view field) {
    return Reported().count(KeyOf(component, field)) > 0;
}

}  // namespace engine
