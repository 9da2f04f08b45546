/*
 * Turns descriptions of placement, look and style into objects of a scene. Element does the shared
 * work of creating an object with a RectTransform under a parent and placing it; the other methods
 * add their components to that. Larger pieces are put together from smaller ones: a bar is made of
 * pictures, a button carries a label. A screen starts a tree of its own, so a caller makes the
 * screen first and passes it as the parent of what it shows.
 */
#include "content/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/ExtendedButtonReceiver.h"

namespace content {

using engine::RectTransform;

namespace {

// Holds what rows and columns share. Grid sets its values itself, since its spacing has two axes
// and its cells have a size.
void ApplyLinear(engine::LinearLayout& layout, const LayoutStyle& style) {
    layout.SetSpacing(style.spacing);
    layout.SetPadding(style.padding);
    layout.SetChildAlignment(style.alignment);
    layout.SetExpandChildren(style.expandChildren);
}

}  // namespace

std::vector<engine::Feedback> ScalePunch(float duration, float amount) {
    engine::Feedback punch;
    punch.kind = engine::Feedback::Kind::ScalePunch;
    punch.duration = duration;
    // Depth gets no punch: an amount of 0.2 gives the amplitude (0.2, 0.2, 0).
    punch.amplitude = engine::vec3(amount, amount, 0.0f);
    return {punch};
}

void UiBuilder::Place(RectTransform& rect, const Placement& placement) {
    // A filling placement ignores its anchor, offset and size, which is why Placement::Fill() can
    // leave the size at zero.
    if (placement.fill)
        rect.Stretch();
    else
        rect.Place(placement.anchor, placement.offset, placement.size);
}

RectTransform& UiBuilder::Element(RectTransform* parent, const char* name, const Placement& placement) {
    RectTransform& rect = RectTransform::Create(scene_, name, parent ? &parent->GetTransform() : nullptr);
    Place(rect, placement);
    return rect;
}

RectTransform& UiBuilder::TemplateRoot(engine::GameObject& root, const Placement& placement) {
    RectTransform* rect = root.GetComponent<RectTransform>();
    // A root that already has a RectTransform keeps it and is only placed anew, so a second call
    // adds no second component.
    if (!rect) rect = &root.AddComponent<RectTransform>();
    Place(*rect, placement);
    return *rect;
}

RectTransform& UiBuilder::Screen(const char* name, int sortOrder, PointerInput input) {
    RectTransform& root = RectTransform::Create(scene_, name);
    auto& canvas = root.GetGameObject().AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpace, sortOrder);
    // This switches raycasts for the canvas as a whole, apart from the raycast targets that
    // pictures and labels set for themselves.
    canvas.SetRaycastsEnabled(input == PointerInput::Taken);
    return root;
}

RectTransform& UiBuilder::ModalScreen(const char* name, int sortOrder, const Look& backdrop) {
    RectTransform& root = Screen(name, sortOrder);
    root.GetGameObject().AddComponent<engine::ModalScreen>();
    // Picture turns the raycast target off, so it has to be turned on again here, or a tap beside
    // the controls would not land on the backdrop. It is made before the screen is handed out,
    // which puts it ahead of the controls the caller adds.
    Picture(root, "Backdrop", Placement::Fill(), backdrop).SetRaycastTarget(true);
    // The caller gets an inactive root, can fill it unseen, and has to activate it to show it.
    root.GetGameObject().SetActive(false);
    return root;
}

RectTransform& UiBuilder::Panel(RectTransform& parent, const char* name, const Placement& placement) {
    return Element(&parent, name, placement);
}

engine::TextLabel& UiBuilder::Label(RectTransform& parent, const char* name, const Placement& placement,
                                    const TextStyle& style, std::string text) {
    RectTransform& rect = Element(&parent, name, placement);
    auto& label = rect.GetGameObject().AddComponent<engine::TextLabel>(std::move(text));
    label.SetFontSize(style.fontSize);
    label.SetAlignment(style.alignment);
    label.SetColor(style.color);
    label.SetFont(style.font);
    // A label can lie over something that reacts, as in Button, where a press on the words must
    // reach the face beneath.
    label.SetRaycastTarget(false);
    return label;
}

engine::Image& UiBuilder::Picture(RectTransform& parent, const char* name, const Placement& placement, const Look& look) {
    RectTransform& rect = Element(&parent, name, placement);
    auto& image = rect.GetGameObject().AddComponent<engine::Image>(look.sprite);
    image.SetColor(look.color);
    image.SetRaycastTarget(false);
    return image;
}

BarParts UiBuilder::Bar(RectTransform& parent, const char* name, const Placement& placement, const Look& frame,
                        const Look& fill, const std::optional<Look>& backFill) {
    BarParts parts;
    parts.root = &Element(&parent, name, placement);
    parts.frame = &Picture(*parts.root, "Frame", Placement::Fill(), frame);
    // Made after the frame and before the fill so that it lies between them. Without a look for it
    // the pointer stays null, so users of BarParts must check it.
    if (backFill) {
        parts.backFill = &Picture(*parts.root, "BackFill", Placement::Fill(), *backFill);
        parts.backFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    }
    parts.fill = &Picture(*parts.root, "Fill", Placement::Fill(), fill);
    parts.fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    return parts;
}

ButtonParts UiBuilder::Button(RectTransform& parent, const char* name, const Placement& placement,
                              const ButtonStyle& style, std::string text) {
    ButtonParts parts;
    RectTransform& rect = Element(&parent, name, placement);
    engine::GameObject& object = rect.GetGameObject();
    // Added directly rather than through Picture, which would turn the raycast target off and
    // leave the button no surface to press. The face and the button share one object.
    parts.face = &object.AddComponent<engine::Image>(style.face.sprite);
    parts.face->SetColor(style.face.color);
    parts.button = &object.AddComponent<game::ExtendedButton>();
    parts.button->SetTargetGraphic(parts.face);
    parts.button->m_UseSharedCooldown = style.sharedCooldown;
    parts.label = &Label(rect, "Label", Placement::Fill(), style.text, std::move(text));
    // The receiver sits on the label's object, so that the push moves the text while the face
    // stays in place. It follows the button set here, and the default of -16 moves the text down.
    parts.pushDown = &parts.label->GetGameObject().AddComponent<game::ExtendedButtonReceiver>();
    parts.pushDown->m_Button = parts.button;
    parts.pushDown->m_YMove = style.pushDown;
    return parts;
}

RectTransform& UiBuilder::Row(RectTransform& parent, const char* name, const Placement& placement,
                              const LayoutStyle& style) {
    RectTransform& rect = Element(&parent, name, placement);
    ApplyLinear(rect.GetGameObject().AddComponent<engine::RowLayout>(), style);
    return rect;
}

RectTransform& UiBuilder::Column(RectTransform& parent, const char* name, const Placement& placement,
                                 const LayoutStyle& style) {
    RectTransform& rect = Element(&parent, name, placement);
    ApplyLinear(rect.GetGameObject().AddComponent<engine::ColumnLayout>(), style);
    return rect;
}

RectTransform& UiBuilder::Grid(RectTransform& parent, const char* name, const Placement& placement,
                               const GridStyle& style) {
    RectTransform& rect = Element(&parent, name, placement);
    auto& grid = rect.GetGameObject().AddComponent<engine::GridLayout>();
    grid.SetCellSize(style.cellSize);
    grid.SetSpacing(style.spacing);
    grid.SetColumns(style.columns);
    grid.SetPadding(style.padding);
    grid.SetChildAlignment(style.alignment);
    return rect;
}

}  // namespace content
