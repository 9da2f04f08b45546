#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class ExtendedButton;
class UpgradeDataBase;

// One card of the upgrade choice: the upgrade's title, icon, level and what its next level
// brings, with a badge while the player does not have it yet. Its button's click calls Select.
// Each time the card is shown it starts at its rest size and plays its opening feedback a frame
// later. While the pointer is over it (or holds it down) its highlight shows.
class UpgradeItemUI : public engine::Behaviour {
public:
    engine::Event<UpgradeDataBase*> OnSelected;

    engine::Ref<engine::TextLabel> m_Title;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_Level;
    engine::Ref<engine::TextLabel> m_Bonus;
    engine::Ref<engine::GameObject> m_NewTag;
    engine::Ref<engine::FeedbackPlayer> m_OpenFeedback;  // optional
    // The card's button, whose pointer states the highlight follows; optional.
    engine::Ref<ExtendedButton> m_Button;
    engine::Ref<engine::GameObject> m_Highlight;   // optional
    engine::Ref<engine::TextLabel> m_KeyHint;       // optional: the key that picks the card

    // The upgrade shown (data assets outlive the scene).
    UpgradeDataBase* Data() const { return m_Data; }

    // Fills the card: title in capitals, icon, "LVL {level}" (the level before the pick), the
    // badge when the upgrade is new, and the text of its next level.
    void SetData(UpgradeDataBase* upgradeData);
    // The card's tap: raises the upgrade's level and announces the pick.
    void Select();
    // Shows the key that picks this card (its place on screen, from 1); 0 hides the hint.
    void ShowKey(int number);

    bool IsHighlighted() const;

    engine::TaskHandle OpenTask;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task PlayOpenFeedback();
    void FollowButtonState();

    UpgradeDataBase* m_Data = nullptr;
    engine::Subscription m_ButtonState;
};

}  // namespace game
