/*
 * Positions child elements inside a padded rectangle and redoes so only when something relevant
 * has changed. Rebuild collects the active children as slots, lets the subclass's Arrange fill in
 * offsets and sizes, then aligns the whole block and writes the results to the children. It ends
 * by recording what it saw, and LateUpdate compares against that record each frame.
 */
#include "engine/ui/LayoutGroup.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A child element the group lays out: it has a RectTransform and is not on its way out.
RectTransform* ChildRect(const Transform& child) {
    const GameObject& object = child.GetGameObject();
    return object.IsDestroyed() ? nullptr : object.GetComponent<RectTransform>();
}

}  // namespace

// Position is left out, so moving a child by hand does not trigger a rebuild.
LayoutGroup::ChildState LayoutGroup::StateOf(RectTransform* rect) const {
    return ChildState{rect, rect->GetGameObject().ActiveSelf(), rect->Size(), rect->Pivot()};
}

bool LayoutGroup::Changed() const {
    if (dirty_) return true;
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return false;
    if (own->Size() != seenSize_) return true;
    size_t index = 0;
    for (const Transform* child : GetTransform().Children()) {
        RectTransform* rect = ChildRect(*child);
        if (!rect) continue;
        // Inactive children are recorded too, so switching one on or off shows up as a difference.
        if (index >= seen_.size() || !(seen_[index] == StateOf(rect))) return true;
        ++index;
    }
    return index != seen_.size();
}

void LayoutGroup::Remember() {
    // Needs a RectTransform on this object; Rebuild returns early without one.
    seenSize_ = GetComponent<RectTransform>()->Size();
    seen_.clear();
    for (const Transform* child : GetTransform().Children())
        if (RectTransform* rect = ChildRect(*child)) seen_.push_back(StateOf(rect));
}

bool LayoutGroup::RebuildIfChanged() {
    if (!Changed()) return false;
    Rebuild();
    return true;
}

void LayoutGroup::Rebuild() {
    dirty_ = false;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;

    placed_.clear();
    slots_.clear();
    for (const Transform* child : GetTransform().Children()) {
        RectTransform* rect = ChildRect(*child);
        if (!rect || !rect->GetGameObject().ActiveSelf()) continue;
        placed_.push_back(rect);
        slots_.push_back(Slot{vec2(0.0f), rect->Size()});
    }

    const vec2 paddingSize{padding_.left + padding_.right, padding_.top + padding_.bottom};
    const vec2 inner = glm::max(own->Size() - paddingSize, vec2(0.0f));
    Arrange(slots_, inner);

    vec2 blockMin(std::numeric_limits<float>::max());
    vec2 blockMax(std::numeric_limits<float>::lowest());
    for (const Slot& slot : slots_) {
        blockMin = glm::min(blockMin, slot.offset);
        blockMax = glm::max(blockMax, slot.offset + slot.size);
    }
    // the free space is shared out by the alignment (y runs down in layout space)
    const vec2 freeSpace = inner - (blockMax - blockMin);
    // With an inner width of 200, a block 120 wide and an alignment factor of 0.5, 40 units stay
    // free before the block. Subtracting blockMin cancels offsets that do not start at zero.
    const vec2 start = vec2(padding_.left, padding_.top) + freeSpace * AlignmentDown() - blockMin;
    for (size_t i = 0; i < placed_.size(); ++i) {
        RectTransform& rect = *placed_[i];
        const Slot& slot = slots_[i];
        const vec2 topLeft = start + slot.offset;
        const vec2 pivot = rect.Pivot();
        rect.SetAnchors(vec2(0.0f, 1.0f), vec2(0.0f, 1.0f));
        rect.SetSizeDelta(slot.size);
        // Anchored to the parent's top left with y up, hence the minus. A top left of (10, 20),
        // size (100, 50) and pivot (0.5, 0.5) give (60, -45).
        rect.SetAnchoredPosition({topLeft.x + pivot.x * slot.size.x, -(topLeft.y + (1.0f - pivot.y) * slot.size.y)});
    }
    // Must follow the placement, or the sizes just written would look like a change next frame.
    Remember();

    // Nested groups go last, once their own size is final, so they settle in the same pass.
    for (RectTransform* rect : placed_)
        if (LayoutGroup* group = rect->GetGameObject().GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
            group->RebuildIfChanged();
}

void LayoutGroup::OnEnable() { Rebuild(); }

void LayoutGroup::LateUpdate() { RebuildIfChanged(); }

}  // namespace engine
