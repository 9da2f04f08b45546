/*
 * Shakes and punches a target by adding an offset to its local transform and taking it off before
 * the next one goes on. Play draws random phases, remembers the target and wakes Update, which
 * drives Advance until the sequence ends. applied_ records what sits on shaken_, so stopping,
 * disabling or replaying can take it back.
 */
#include "engine/presentation/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace engine {

GameObject* FeedbackPlayer::Target() const { return targetSet_ ? target_.Get() : &GetGameObject(); }

void FeedbackPlayer::SetFeedbacks(std::vector<Feedback> feedbacks) {
    // Stops first, so no play goes on with phases drawn for the old list.
    Stop();
    feedbacks_ = std::move(feedbacks);
}

float FeedbackPlayer::TotalDuration() const {
    float total = 0.0f;
    // Feedbacks overlap, so the latest end counts, not the sum: delays 0 and 0.3 with durations
    // 0.5 and 0.4 give 0.7.
    for (const Feedback& f : feedbacks_) total = std::max(total, f.delay + std::max(f.duration, 0.0f));
    return total;
}

void FeedbackPlayer::Play() {
    // Must come before shaken_ changes, as the old offset has to leave the object it was put on.
    Stop();
    if (!IsActiveAndEnabled()) return;
    GameObject* target = Target();
    if (!target || TotalDuration() <= 0.0f) return;
    Random& random = Random::Global();
    phases_.clear();
    for (size_t i = 0; i < feedbacks_.size(); ++i) {
        const float tau = 2.0f * math::Pi;
        // Separate phases keep the three axes from swinging in step.
        phases_.emplace_back(random.Range(0.0f, tau), random.Range(0.0f, tau), random.Range(0.0f, tau));
    }
    shaken_ = target;
    elapsed_ = 0.0f;
    playing_ = true;
    RestUpdate(false);
}

namespace {
bool g_ShakesEnabled = true;
void EnableShakes() { g_ShakesEnabled = true; }
}  // namespace

void FeedbackPlayer::SetShakesEnabled(bool enabled) {
    // Hands over the function that puts the switch back to its default.
    ProcessState::Register(&EnableShakes);
    g_ShakesEnabled = enabled;
}

bool FeedbackPlayer::ShakesEnabled() { return g_ShakesEnabled; }

void FeedbackPlayer::Stop() {
    RemoveApplied();
    playing_ = false;
    elapsed_ = 0.0f;
}

void FeedbackPlayer::Update() {
    Advance(Time::FrameDuration());
    // nothing to do until the next play, which wakes it
    if (!playing_) RestUpdate(true);
}

void FeedbackPlayer::OnDisable() { Stop(); }

void FeedbackPlayer::Advance(float dt) {
    if (!playing_) return;
    // The target went away during the play and took its offsets with it, so they are forgotten
    // rather than removed.
    if (!shaken_) {
        playing_ = false;
        applied_ = {};
        return;
    }
    elapsed_ += std::max(dt, 0.0f);
    // Done before the end test, so the final frame leaves no offset behind.
    RemoveApplied();
    if (elapsed_ >= TotalDuration()) {
        playing_ = false;
        return;
    }
    Apply(Evaluate(elapsed_));
}

FeedbackPlayer::Offsets FeedbackPlayer::Evaluate(float time) const {
    Offsets out;
    for (size_t i = 0; i < feedbacks_.size(); ++i) {
        const Feedback& f = feedbacks_[i];
        const float t = time - f.delay;
        if (f.duration <= 0.0f || t < 0.0f || t >= f.duration) continue;
        const float progress = t / f.duration;
        const float fade = 1.0f - progress;
        // A feedback added during a play has no phases yet and starts its waves at zero.
        const vec3 phase = i < phases_.size() ? phases_[i] : vec3(0.0f);
        const float angle = 2.0f * math::Pi * f.frequency * t;
        const vec3 wave{std::sin(angle + phase.x), std::sin(angle + phase.y), std::sin(angle + phase.z)};
        switch (f.kind) {
            case Feedback::Kind::PositionShake:
                // Tested on each evaluation, so switching shakes off during a play takes effect at
                // the next advance.
                if (g_ShakesEnabled) out.position += f.amplitude * wave * fade;
                break;
            case Feedback::Kind::RotationShake:
                if (g_ShakesEnabled) out.rotation += f.amplitude * wave * fade;
                break;
            case Feedback::Kind::ScalePunch: {
                // Without a curve the punch starts at 0, reaches the full amplitude at half the
                // duration and returns to 0.
                const float shape = f.curve.Empty() ? std::sin(math::Pi * progress) : f.curve.Evaluate(progress);
                out.scale += f.amplitude * shape;
                break;
            }
        }
    }
    return out;
}

void FeedbackPlayer::Apply(const Offsets& offsets) {
    GameObject* object = shaken_.Get();
    if (!object) return;
    Transform& t = object->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + offsets.position);
    // The offset is multiplied on the right, where RemoveApplied cancels it with its inverse; a
    // turn other code multiplies on the left meanwhile survives.
    t.SetLocalRotation(glm::normalize(t.LocalRotation() * math::Euler(offsets.rotation)));
    t.SetLocalScale(t.LocalScale() + offsets.scale);
    applied_ = offsets;
}

void FeedbackPlayer::RemoveApplied() {
    // A zero offset is skipped, which spares the transform needless writes.
    const bool nothingApplied =
        applied_.position == vec3(0.0f) && applied_.rotation == vec3(0.0f) && applied_.scale == vec3(0.0f);
    GameObject* object = shaken_.Get();
    if (object && !nothingApplied) {
        Transform& t = object->GetTransform();
        t.SetLocalPosition(t.LocalPosition() - applied_.position);
        t.SetLocalRotation(glm::normalize(t.LocalRotation() * glm::inverse(math::Euler(applied_.rotation))));
        t.SetLocalScale(t.LocalScale() - applied_.scale);
    }
    applied_ = {};
}

}  // namespace engine
