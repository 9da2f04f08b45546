/*
 * Keeps a text label in step with the wallet's coin balance: the text is written once at start and
 * again on each currency update the wallet announces.
 */
#include "game/ui/UICoin.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/ui/TextLabel.h"
#include "game/Currency.h"
#include "game/Wallet.h"

namespace game {

std::string UICoin::Format(float coins) {
    // Floor goes towards minus infinity, so 41.9 reads "0041" and -0.5 reads "-0001".
    const double whole = std::floor(static_cast<double>(coins));
    // NaN and the infinities have no digits to pad, so they show as zero.
    if (!std::isfinite(whole)) return "0000";
    // as "{0:0000}" does: at least four digits, the sign in front of them
    if (whole < 0.0) return fmt::format("-{:0>4.0f}", -whole);
    return fmt::format("{:0>4.0f}", whole);
}

void UICoin::Start() {
    m_CurrencyUpdated = Wallet<Currency>::OnCurrencyUpdated.Connect(this, &UICoin::UpdateCurrency);
    UpdateCurrency();
}

void UICoin::UpdateCurrency() {
    if (!engine::MissingReference::Check(*this, m_Label, "UICoin", "m_Label", "the coins are not shown")) return;
    m_Label->SetText(Format(Wallet<Currency>::GetCurrency(Currency::COIN)));
}

void UICoin::AddCoins(int value) { Wallet<Currency>::AddCurrency(Currency::COIN, static_cast<float>(value)); }

}  // namespace game
