#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Text in a UI rectangle. The font size is in canvas units; alignment places the text inside the
// rectangle.
class TextLabel : public Graphic {
public:
    enum class Alignment {
        TopLeft, Top, TopRight,
        Left, Center, Right,
        BottomLeft, Bottom, BottomRight
    };

    explicit TextLabel(std::string text = "") : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Alignment Align() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    // The font's name; empty: the game's default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::Center;
    std::string font_;
};

}  // namespace engine
