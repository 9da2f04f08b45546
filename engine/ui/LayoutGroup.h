#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"

namespace engine {

class RectTransform;

// Places the active child elements of its element one after another (RowLayout, ColumnLayout,
// GridLayout), inside the padding and with spacing between them, in hierarchy order. The children
// form one block that sits in the free space by the child alignment (0, 0 bottom left, 0.5, 0.5
// the centre, 0, 1 top left, as anchors go). A child is anchored to the group's top left corner
// and keeps its pivot, and its scale is not counted, so a punch on one child moves no other.
//
// The group lays its children out again when they change: one is added, removed or reordered,
// activated or deactivated, resized or given another pivot; when the group's own size changes;
// and when one of its settings changes. It looks in LateUpdate, before the frame is drawn, and
// lays out at once when it is enabled; Rebuild() lays out at once. A child moved by hand stays
// where it is put until one of those changes. A child that is a group itself is brought up to
// date right after its parent placed it, so nested groups settle in one pass.
class LayoutGroup : public Behaviour {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { Change(padding_, padding); }
    void SetPadding(float all) { SetPadding(Padding{all, all, all, all}); }
    vec2 ChildAlignment() const { return alignment_; }
    void SetChildAlignment(vec2 alignment) { Change(alignment_, alignment); }

    // Lays the children out now.
    void Rebuild();
    // Lays them out if anything they depend on changed since the last time; true if it did.
    bool RebuildIfChanged();

protected:
    // One child to place, in the group's layout space: x to the right and y down from the top left
    // corner inside the padding. The group fills `size` with the child's own size; Arrange sets
    // `offset` (the child's top left corner) and may set `size`.
    struct Slot {
        vec2 offset{0.0f};
        vec2 size{0.0f};
    };

    LayoutGroup() = default;

    // Places `slots` (in hierarchy order) in the space inside the padding.
    virtual void Arrange(std::vector<Slot>& slots, vec2 innerSize) const = 0;
    void MarkDirty() { dirty_ = true; }
    // A setting's new value, laid out at the next look.
    template <class T>
    void Change(T& setting, T value) {
        setting = value;
        MarkDirty();
    }
    // The child alignment in layout space: the share of the free space before the block, across
    // and down.
    vec2 AlignmentDown() const { return {alignment_.x, 1.0f - alignment_.y}; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct ChildState {
        Ref<RectTransform> rect;
        bool active = false;
        vec2 size{0.0f};
        vec2 pivot{0.0f};
        bool operator==(const ChildState&) const = default;
    };

    // Compares the children and the group's size with what the last layout saw.
    bool Changed() const;
    void Remember();
    ChildState StateOf(RectTransform* rect) const;

    Padding padding_;
    vec2 alignment_{0.0f, 1.0f};
    bool dirty_ = true;
    vec2 seenSize_{0.0f};
    std::vector<ChildState> seen_;
    // reused from one layout to the next
    std::vector<RectTransform*> placed_;
    std::vector<Slot> slots_;
};

}  // namespace engine
