#pragma once

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace game {

// The player's amounts of each currency, kept in stored settings and saved on every change so
// they survive between runs and launches. T is an enumeration with an EnumeratorName(T) found
// next to it. Amounts are floats and are stored unrounded; the balance is not checked on removal:
// callers test that the player can pay before they take.
template <class T>
class Wallet {
public:
    Wallet() = delete;

    static constexpr const char* SAVE_PATTERN = "Wallet.{0}";

    static std::string SaveKey(T currency) { return fmt::format(fmt::runtime(SAVE_PATTERN), EnumeratorName(currency)); }

    static float GetCurrency(T currency) { return engine::Settings::Current().GetFloat(SaveKey(currency), 0.0f); }

    static void AddCurrency(T currency, float currencyValue) { Change(currency, currencyValue, "add"); }
    static void RemoveCurrency(T currency, float currencyValue) { Change(currency, -currencyValue, "remove"); }

    // Raised after every add or remove, for every currency.
    inline static engine::Event<> OnCurrencyUpdated;

private:
    static void Change(T currency, float delta, const char* what) {
        // a NaN or infinite balance would stick for good (and can't be stored)
        const float next = GetCurrency(currency) + delta;
        if (!std::isfinite(next)) {
            engine::Log::Error("[Wallet] Can't {} {} {}: the balance would not be a finite number", what,
                               std::abs(delta), EnumeratorName(currency));
            return;
        }
        engine::Settings& settings = engine::Settings::Current();
        settings.SetFloat(SaveKey(currency), next);
        settings.Save();
        OnCurrencyUpdated.Raise();
    }
};

}  // namespace game
