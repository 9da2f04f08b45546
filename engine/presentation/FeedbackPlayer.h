#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"

namespace engine {

// One authored effect of a feedback sequence.
//   PositionShake: the target's local position trembles by up to `amplitude` (per axis, in the
//                  parent's units) at `frequency` oscillations per second, dying down over the
//                  duration.
//   RotationShake: the same for the local rotation, `amplitude` in degrees about x, y and z.
//   ScalePunch:    the local scale swells by `amplitude` (added per axis) and comes back; its shape
//                  over normalised time is `curve` (empty: a single smooth swell, sin(pi t)).
struct Feedback {
    enum class Kind { PositionShake, RotationShake, ScalePunch };
    Kind kind = Kind::PositionShake;
    float delay = 0.0f;     // seconds after Play before this one starts
    float duration = 0.2f;  // seconds
    vec3 amplitude{0.1f};
    float frequency = 20.0f;
    AnimationCurve curve;
};

// Plays an authored sequence of feedbacks (camera shakes, hit punches) on a target transform.
// All feedbacks start together at Play, each after its own delay; the sequence ends when the last
// one has. Offsets are added to the pose the target has, so other code may move the target
// meanwhile; when the sequence ends or is stopped, the offsets are taken off again and the target
// is back at its rest pose. Runs on engine time, not held by the game's pause.
class FeedbackPlayer : public Behaviour {
public:
    FeedbackPlayer() = default;
    explicit FeedbackPlayer(std::vector<Feedback> feedbacks) : feedbacks_(std::move(feedbacks)) {}

    // The object shaken; its own object when none is set (nullptr once a set target is gone).
    void SetTarget(GameObject* target) {
        target_ = target;
        targetSet_ = target != nullptr;
    }
    GameObject* Target() const;

    const std::vector<Feedback>& Feedbacks() const { return feedbacks_; }
    void SetFeedbacks(std::vector<Feedback> feedbacks);
    void AddFeedback(Feedback feedback) { feedbacks_.push_back(std::move(feedback)); }

    // Plays from the start; a running play is put back to rest first. Nothing plays while the
    // player is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds from Play to the end of the last feedback.
    float TotalDuration() const;
    float Elapsed() const { return elapsed_; }
    // Advances the sequence by dt seconds (the engine calls it each frame).
    void Advance(float dt);

    // Whether position and rotation shakes move their targets (a player's setting; punches
    // always play). Off, a shake still plays out and draws its phases, so it takes as long and
    // leaves the random draws as they are: only its offsets are zero.
    static void SetShakesEnabled(bool enabled);
    static bool ShakesEnabled();

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Offsets {
        vec3 position{0.0f};
        vec3 rotation{0.0f};  // degrees
        vec3 scale{0.0f};
    };
    Offsets Evaluate(float time) const;
    void Apply(const Offsets& offsets);
    void RemoveApplied();

    std::vector<Feedback> feedbacks_;
    Ref<GameObject> target_;
    bool targetSet_ = false;
    Ref<GameObject> shaken_;  // the object the applied offsets sit on
    Offsets applied_;
    std::vector<vec3> phases_;  // per feedback, per axis
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
