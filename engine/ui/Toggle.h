#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a click flips it. The checkmark graphic is shown only while it is on.
class Toggle : public Selectable {
public:
    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    void ShowCheckmark();

    bool isOn_;
    Event<bool> onValueChanged_;
    Ref<Graphic> checkmark_;
};

}  // namespace engine
