#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"

namespace game {

// An integer kept in stored settings under the asset's name. Nothing is cached here: every read
// and write goes to the settings, so two assets of the same name share one value, and every
// write is on disk before anyone hears about it.
class IntSaveVariable : public engine::DataAsset {
public:
    explicit IntSaveVariable(std::string name) : engine::DataAsset(std::move(name)) {}

    int Value() const;
    void SetValue(int value);

    engine::Event<> OnValueChanged;
};

}  // namespace game
