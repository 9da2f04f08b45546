#pragma once

namespace game {

class FloatVariable;

// A growth a wave brings: an amount added to a shared factor (one of the global enemy factors).
class BonusInfo {
public:
    FloatVariable* m_Bonus = nullptr;
    float m_Amount = 0.0f;

    FloatVariable* Bonus() const { return m_Bonus; }
    float Amount() const { return m_Amount; }

    // Adds the amount to the factor (each call adds it again); without a factor, an error line.
    void Apply() const;
};

}  // namespace game
