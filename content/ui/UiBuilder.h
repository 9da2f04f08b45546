#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/math/MathUtils.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {
class ExtendedButton;
class ExtendedButtonReceiver;
}  // namespace game

namespace content {

// Points of a parent's rectangle, as anchors go: (0, 0) is the bottom left corner.
struct Anchor {
    static constexpr engine::vec2 TopLeft{0.0f, 1.0f};
    static constexpr engine::vec2 Top{0.5f, 1.0f};
    static constexpr engine::vec2 TopRight{1.0f, 1.0f};
    static constexpr engine::vec2 Left{0.0f, 0.5f};
    static constexpr engine::vec2 Centre{0.5f, 0.5f};
    static constexpr engine::vec2 Right{1.0f, 0.5f};
    static constexpr engine::vec2 BottomLeft{0.0f, 0.0f};
    static constexpr engine::vec2 Bottom{0.5f, 0.0f};
    static constexpr engine::vec2 BottomRight{1.0f, 0.0f};
};

// Where an element sits in its parent: at an anchor point of the parent, which is also the point
// of the element placed there, moved by an offset and with a size; or over the whole parent.
// Offsets and sizes are in canvas units (the 1080 x 1920 reference screen).
struct Placement {
    engine::vec2 anchor = Anchor::Centre;
    engine::vec2 offset{0.0f};
    engine::vec2 size{100.0f};
    bool fill = false;

    static Placement At(engine::vec2 anchor, engine::vec2 offset, engine::vec2 size) {
        return {anchor, offset, size, false};
    }
    static Placement Fill() { return {Anchor::Centre, engine::vec2(0.0f), engine::vec2(0.0f), true}; }
};

// A picture's sprite (empty: a plain rectangle) and colour.
struct Look {
    Look(std::string sprite = {}, engine::vec4 color = engine::vec4(1.0f)) : sprite(std::move(sprite)), color(color) {}

    std::string sprite;
    engine::vec4 color;
};

struct TextStyle {
    using Alignment = engine::TextLabel::Alignment;
    TextStyle(float fontSize = 36.0f, Alignment alignment = Alignment::Center, engine::vec4 color = engine::vec4(1.0f),
              std::string font = {})
        : fontSize(fontSize), alignment(alignment), color(color), font(std::move(font)) {}

    float fontSize;
    Alignment alignment;
    engine::vec4 color;
    std::string font;  // empty: the game's default font
};

struct ButtonStyle {
    Look face;
    TextStyle text;
    bool sharedCooldown = true;    // two quick taps on two such buttons act once
    float pushDown = -16.0f;       // how far the label moves while the button is held
};

// How a row, a column or a grid lays out its children (see engine::LayoutGroup).
struct LayoutStyle {
    float spacing = 0.0f;
    engine::LayoutGroup::Padding padding{};
    engine::vec2 alignment = Anchor::TopLeft;
    bool expandChildren = false;  // rows and columns: children take the whole height or width
};
struct GridStyle {
    engine::vec2 cellSize{100.0f};
    engine::vec2 spacing{0.0f};
    int columns = 0;  // 0: as many as fit
    engine::LayoutGroup::Padding padding{};
    engine::vec2 alignment = Anchor::TopLeft;
};

// A bar: a frame with a fill over it that fills from the left, and optionally a back fill between
// them (a lighter fill that trails the main one, showing what was just lost).
struct BarParts {
    engine::RectTransform* root = nullptr;
    engine::Image* frame = nullptr;
    engine::Image* backFill = nullptr;  // when asked for
    engine::Image* fill = nullptr;
};

struct ButtonParts {
    game::ExtendedButton* button = nullptr;
    engine::Image* face = nullptr;
    engine::TextLabel* label = nullptr;
    game::ExtendedButtonReceiver* pushDown = nullptr;  // on the label
};

// A feedback (engine::FeedbackPlayer) that swells an element by `amount` of its size on the screen's
// plane and brings it back over `duration` seconds: a card opening, a number going up.
std::vector<engine::Feedback> ScalePunch(float duration, float amount);

// Builds the elements of the game's screens into a scene, each an object with a RectTransform
// under its parent, so a screen's builder reads as the list of what it shows. Pictures and labels
// let the pointer through; buttons and the backdrops of modal screens take it.
class UiBuilder {
public:
    explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

    enum class PointerInput { Taken, Ignored };

    // A screen: a root canvas over the whole reference screen, drawn by its sort order.
    engine::RectTransform& Screen(const char* name, int sortOrder, PointerInput input = PointerInput::Taken);
    // A modal screen (engine::ModalScreen): hidden at first; while shown it sits over every other
    // screen and only it takes the pointer. Its backdrop covers the screen, so a tap beside its
    // controls lands on it rather than on the game.
    engine::RectTransform& ModalScreen(const char* name, int sortOrder, const Look& backdrop);

    // Makes the root object of a template a UI element (a card, a shop row), placed where it sits
    // once it is made a child of a panel; a layout group there places it by its size.
    engine::RectTransform& TemplateRoot(engine::GameObject& root, const Placement& placement);
    // An empty element that holds others, to place and to show or hide them together.
    engine::RectTransform& Panel(engine::RectTransform& parent, const char* name, const Placement& placement);
    engine::TextLabel& Label(engine::RectTransform& parent, const char* name, const Placement& placement,
                             const TextStyle& style, std::string text);
    engine::Image& Picture(engine::RectTransform& parent, const char* name, const Placement& placement,
                           const Look& look);
    // A bar, full at first.
    BarParts Bar(engine::RectTransform& parent, const char* name, const Placement& placement, const Look& frame,
                 const Look& fill, const std::optional<Look>& backFill = std::nullopt);
    // The game's button: its face takes the pointer, its label is pushed down while it is held. The
    // caller adds what a click does: parts.button->OnClick().AddListener(target, &T::Method, "Method").
    ButtonParts Button(engine::RectTransform& parent, const char* name, const Placement& placement,
                       const ButtonStyle& style, std::string text);

    // Panels that lay their children out.
    engine::RectTransform& Row(engine::RectTransform& parent, const char* name, const Placement& placement,
                               const LayoutStyle& style);
    engine::RectTransform& Column(engine::RectTransform& parent, const char* name, const Placement& placement,
                                  const LayoutStyle& style);
    engine::RectTransform& Grid(engine::RectTransform& parent, const char* name, const Placement& placement,
                                const GridStyle& style);

    engine::Scene& GetScene() const { return scene_; }

private:
    engine::RectTransform& Element(engine::RectTransform* parent, const char* name, const Placement& placement);
    static void Place(engine::RectTransform& rect, const Placement& placement);

    engine::Scene& scene_;
};

}  // namespace content
