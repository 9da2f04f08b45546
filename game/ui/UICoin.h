#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class TextLabel;
}

namespace game {

// The HUD coin counter: the wallet's coins, rounded down, at least four digits ("0042").
class UICoin : public engine::Behaviour {
public:
    // Editor-set.
    engine::TextLabel* m_Label = nullptr;

    // For a button or tool: puts coins into the wallet.
    void AddCoins(int value);
    void UpdateCurrency();

    // The counter's text for an amount of coins.
    static std::string Format(float coins);

protected:
    void Start() override;

private:
    engine::Subscription m_CurrencyUpdated;
};

}  // namespace game
