#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "frontend/FontFace.h"
#include "frontend/TextRenderer.h"

namespace frontend::testing {

// Checks that a screen fits: what is shown lies inside what holds it, and every text inside its box.

// The interface scales the settings offer, in a tall and in a wide window (the wide one shows the
// reference screen between bars).
struct ScaleCase {
    const char* name;
    int scale;  // per cent
    int width, height;
};
inline constexpr ScaleCase c_ScaleCases[] = {
    {"Tall80", 80, 540, 960}, {"Tall100", 100, 540, 960}, {"Tall130", 130, 540, 960},
    {"Wide80", 80, 960, 540}, {"Wide100", 100, 960, 540}, {"Wide130", 130, 960, 540},
};

// The rectangles of everything shown under `root`, active ones only, parents before children.
inline void ShownParts(const engine::Transform& root, std::vector<const engine::RectTransform*>& out) {
    for (const engine::Transform* child : root.Children()) {
        if (!child->GetGameObject().ActiveSelf()) continue;
        if (const auto* rect = child->GetGameObject().GetComponent<engine::RectTransform>()) out.push_back(rect);
        ShownParts(*child, out);
    }
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack && inner.max.x <= outer.max.x + slack &&
           inner.max.y <= outer.max.y + slack;
}

inline std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

// Measures labels with the game's fonts as the window draws them, at one pixel per canvas unit.
// Text wraps at its box's width, so too much of it runs out at the bottom, and a word longer than
// the box is cut.
class TextFit {
public:
    // False with `error` set when the fonts are missing.
    bool Load(std::string& error) {
        const auto folder = TextRenderer::SystemFontDirectory();
        return regular_.Load(folder / TextRenderer::c_DefaultFontFile, error) &&
               bold_.Load(folder / TextRenderer::c_BoldFontFile, error);
    }
    // What does not fit of the label's text; empty when it all does.
    std::string Overflow(const engine::TextLabel& label) const {
        const FontFace& face = label.Font().find("Bold") != std::string::npos ? bold_ : regular_;
        const engine::vec2 box = label.GetRectTransform()->Size();
        const int size = static_cast<int>(std::lround(label.FontSize()));
        const int wrap = static_cast<int>(std::ceil(box.x)) + 1;
        std::istringstream words(label.Text());
        for (std::string word; words >> word;)
            if (face.Draw(word, size, 0, TextAlign::Left).width > wrap) return "\"" + word + "\" is wider than its box";
        const TextImage drawn = face.Draw(label.Text(), size, wrap, TextAlign::Left);
        if (drawn.height > box.y + 1.0f)
            return std::to_string(drawn.lines) + " lines, " + std::to_string(drawn.height) + " high in a box " +
                   std::to_string(static_cast<int>(box.y)) + " high";
        return {};
    }

private:
    FontFace regular_, bold_;
};

}  // namespace frontend::testing
