#pragma once

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace game {

// The player's amounts of each currency, kept in stored settings so they survive between runs and
// launches. A removal (a purchase) is written at once; an addition changes the balance at once and
// is written at the end of the frame (or when the application pauses or closes), so the coins
// picked up in one frame cost one write. T is an enumeration with an EnumeratorName(T) found next
// to it. Amounts are floats and are stored unrounded; the balance is not checked on removal:
// callers test that the player can pay before they take.
template <class T>
class Wallet {
public:
    Wallet() = delete;

    static constexpr const char* SAVE_PATTERN = "Wallet.{0}";

    static std::string SaveKey(T currency) { return fmt::format(fmt::runtime(SAVE_PATTERN), EnumeratorName(currency)); }

    static float GetCurrency(T currency) { return engine::Settings::Current().GetFloat(SaveKey(currency), 0.0f); }

    static void AddCurrency(T currency, float currencyValue) { Change(currency, currencyValue, "add", Write::Soon); }
    static void RemoveCurrency(T currency, float currencyValue) { Change(currency, -currencyValue, "remove", Write::Now); }

    // Raised after every add or remove, for every currency.
    inline static engine::Event<> OnCurrencyUpdated;

private:
    enum class Write { Now, Soon };

    static void Change(T currency, float delta, const char* what, Write write) {
        // a NaN or infinite balance would stick for good (and can't be stored)
        const float next = GetCurrency(currency) + delta;
        if (!std::isfinite(next)) {
            engine::Log::Error("[Wallet] Can't {} {} {}: the balance would not be a finite number", what,
                               std::abs(delta), EnumeratorName(currency));
            return;
        }
        engine::Settings& settings = engine::Settings::Current();
        settings.SetFloat(SaveKey(currency), next);
        if (write == Write::Now) {
            settings.Save();
        } else {
            settings.SaveSoon();
        }
        OnCurrencyUpdated.Raise();
    }
};

}  // namespace game
