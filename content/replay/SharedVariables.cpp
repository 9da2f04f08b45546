/*
 * Copies the values of flag, whole-number and float assets out of a registry and back in, keyed by
 * asset name. Flags share the ints map with whole numbers, so an entry doesn't say which it was;
 * Restore decides that by the kind of asset the registry holds under the name.
 */
#include "content/replay/SharedVariables.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntVariable.h"

namespace content {

// Assets of other kinds are passed over.
engine::Settings::Entries SharedVariables::Capture(const engine::AssetRegistry& assets) {
    engine::Settings::Entries values;
    assets.ForEach([&values](const engine::DataAsset& asset) {
        if (const auto* flag = dynamic_cast<const game::BoolVariable*>(&asset))
            values.ints[asset.Name()] = flag->Value() ? 1 : 0;
        else if (const auto* number = dynamic_cast<const game::IntVariable*>(&asset))
            values.ints[asset.Name()] = number->Value();
        else if (const auto* real = dynamic_cast<const game::FloatVariable*>(&asset))
            values.floats[asset.Name()] = real->Value();
    });
    return values;
}

// Only the names in values are written; a variable missing from them keeps its present value.
void SharedVariables::Restore(engine::AssetRegistry& assets, const engine::Settings::Entries& values) {
    for (const auto& [name, value] : values.ints) {
        // Flags are tried first, and any value but 0 sets one.
        if (auto* flag = assets.Find<game::BoolVariable>(name))
            flag->SetValue(value != 0);
        else if (auto* number = assets.Find<game::IntVariable>(name))
            number->SetValue(value);
        else
            engine::Log::Warning("[SharedVariables] This game has no flag or whole-number variable named {}", name);
    }
    for (const auto& [name, value] : values.floats) {
        if (auto* real = assets.Find<game::FloatVariable>(name))
            real->SetValue(value);
        else
            engine::Log::Warning("[SharedVariables] This game has no float variable named {}", name);
    }
}

}  // namespace content
