#pragma once

#include <string>

namespace game {

enum class Currency { COIN = 0 };

// The enumerator's name as written in the code; it is part of the stored-settings key of the
// amount, so renaming an enumerator loses its saved amount. A value outside the enumeration
// answers its number.
inline std::string EnumeratorName(Currency currency) {
    switch (currency) {
        case Currency::COIN: return "COIN";
    }
    return std::to_string(static_cast<int>(currency));
}

}  // namespace game
