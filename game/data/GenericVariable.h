#pragma once

#include <string>
#include <utility>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"

namespace game {

// A value shared between components through a data asset instead of references to each other.
// Every write raises OnValueChanged, also when the value does not change, so listeners can rely
// on being told about each write. The value is not saved.
template <class T>
class GenericVariable : public engine::DataAsset {
public:
    explicit GenericVariable(std::string name, T value = T{}) : engine::DataAsset(std::move(name)), m_Value(value) {}

    T Value() const { return m_Value; }
    void SetValue(T value) {
        m_Value = value;
        OnValueChanged.Raise();
    }

    engine::Event<> OnValueChanged;

    // The starting value as authored; content code sets it when it makes the asset.
    T m_Value;
};

}  // namespace game
