#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The parameters a character's animation states are chosen by: float and bool parameters and
// triggers, addressed by name or by the id StringToHash gives for the name (compute ids once and
// keep them). The front end reads the parameters, plays the matching clips of Controller() and
// consumes the triggers it acts on. Every trigger set is also written down in TriggerHistory().
class Animator : public Component {
public:
    explicit Animator(std::string controller = "") : controller_(std::move(controller)) {}

    // The same name always gives the same id; the name is remembered so ids can be shown.
    static int StringToHash(std::string_view name);
    // The name an id was made from, or "#<id>" for an id no name has made.
    static std::string NameOf(int id);

    // The animation set the front end plays ("Firefighter", "MenuPanel").
    const std::string& Controller() const { return controller_; }
    void SetController(std::string controller) { controller_ = std::move(controller); }
    // Playback speed factor.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    // 0 for a parameter never set.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetBool(int id, bool value) { bools_[id] = value; }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // A trigger stays set until it is reset or consumed by the front end.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    // Answers whether the trigger was set and resets it (the front end calls this when it starts
    // the transition the trigger asks for).
    bool ConsumeTrigger(int id);

    // Names of every trigger set, in order, since creation or the last clear.
    const std::vector<std::string>& TriggerHistory() const { return triggerHistory_; }
    void ClearTriggerHistory() { triggerHistory_.clear(); }

    const std::unordered_map<int, float>& Floats() const { return floats_; }
    const std::unordered_map<int, bool>& Bools() const { return bools_; }

private:
    std::string controller_;
    float speed_ = 1.0f;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, bool> bools_;
    std::unordered_map<int, bool> triggers_;
    std::vector<std::string> triggerHistory_;
};

}  // namespace engine
