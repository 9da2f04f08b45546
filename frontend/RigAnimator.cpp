/*
 * Turns an animator's parameters into a pose: one matrix for the whole model and one for each part
 * that moves. Evaluate finds the animator's state by key, lets it take triggers and advance on the
 * first call of a frame, then hands it to Figure, which only reads it. EndFrame drops the states
 * that have gone unused for long.
 */
#include "frontend/RigAnimator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/MathUtils.h"
#include "engine/presentation/Animator.h"

namespace frontend {

namespace {

constexpr uint64_t c_ForgetAfterFrames = 300;

glm::mat4 TurnX(float radians) { return glm::rotate(glm::mat4(1.0f), radians, glm::vec3(1, 0, 0)); }
glm::mat4 TurnZ(float radians) { return glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0, 0, 1)); }

// The generation sits in the low half, so another animator in a reused slot gets a state of its
// own.
uint64_t KeyOf(const engine::Animator* animator) {
    return (static_cast<uint64_t>(animator->SlotIndex()) << 32) | animator->Generation();
}

}  // namespace

RigAnimator::Pose RigAnimator::Evaluate(const std::string& rig, engine::Animator* animator, double time,
                                        uint64_t frame, float dt) {
    State still;
    State* state = &still;
    if (animator) {
        state = &states_[KeyOf(animator)];
        if (state->lastFrame != frame) {
            state->lastFrame = frame;
            static const int speedId = engine::Animator::StringToHash("Speed");
            static const int victoryId = engine::Animator::StringToHash("Victory");
            static const int deadId = engine::Animator::StringToHash("Dead");
            // a rescued civilian's cheer is the firefighter's victory jump
            static const int happyId = engine::Animator::StringToHash("Happy");
            if (animator->ConsumeTrigger(deadId)) {
                state->clip = Clip::Dead;
                state->clipTime = 0.0f;
            } else if (animator->ConsumeTrigger(victoryId) || animator->ConsumeTrigger(happyId)) {
                state->clip = Clip::Victory;
                state->clipTime = 0.0f;
            }
            // Speed() scales clip time, smoothing and stride alike; at 0 they all stand still.
            const float step = dt * animator->Speed();
            state->clipTime += step;
            const float target = std::max(animator->GetFloat(speedId), 0.0f);
            // Closes a share of the gap each step: at 1/60 s and Speed() 1 the share is 0.2, so
            // going from 0 towards 3 gives 0.6 first. The cap at 1 keeps a long step from
            // overshooting.
            state->speed += (target - state->speed) * std::min(1.0f, step * 12.0f);
            // strides lengthen with speed, so the cycle rate grows slower than the speed
            state->stride += step * (2.5f + 1.6f * std::min(state->speed, 10.0f));
            // Wraps after 64 whole turns, so sine and cosine go on without a jump and the float
            // keeps its precision.
            state->stride = std::fmod(state->stride, 2.0f * engine::math::Pi * 64.0f);
        }
    }
    // An unknown rig gets the rest pose, yet its animator has already advanced.
    if (rig == "Figure") return Figure(*state, time);
    return {};
}

RigAnimator::Pose RigAnimator::Figure(const State& state, double time) const {
    Pose pose;
    const float t = static_cast<float>(time);
    switch (state.clip) {
        case Clip::Locomotion: {
            // 0 is idle, 1 a full run from speed 3 up; 1.5 gives half the swing and half the
            // breathing.
            const float run = std::clamp(state.speed / 3.0f, 0.0f, 1.0f);
            const float swing = std::sin(state.stride);
            const float legs = swing * 0.75f * run;
            const float arms = swing * 0.55f * run;
            const float breathe = 0.01f * std::sin(t * 2.2f) * (1.0f - run);
            // The cosine peaks while the legs pass each other, so the body rises twice per stride
            // cycle.
            const float bob = std::fabs(std::cos(state.stride)) * 0.06f * run + breathe;
            pose.root = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f)) * TurnX(0.12f * run);
            pose.parts["LegLeft"] = TurnX(legs);
            pose.parts["LegRight"] = TurnX(-legs);
            pose.parts["ArmLeft"] = TurnX(-arms);
            // the right hand holds the nozzle forward while running
            pose.parts["ArmRight"] = TurnX(-0.9f * run + arms * 0.2f);
            break;
        }
        case Clip::Victory: {
            const float hop = std::max(0.0f, std::sin(state.clipTime * 7.0f)) * 0.25f;
            pose.root = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, hop, 0.0f));
            const float raise = std::min(state.clipTime * 6.0f, 1.0f) * 2.8f;
            pose.parts["ArmLeft"] = TurnZ(-raise * 0.35f) * TurnX(-raise);
            pose.parts["ArmRight"] = TurnZ(raise * 0.35f) * TurnX(-raise);
            break;
        }
        case Clip::Dead: {
            // falls onto its back, turning about the heels
            const float fall = std::min(state.clipTime / 0.6f, 1.0f);
            // Squaring starts the fall slowly: halfway, at 0.3 s, only a quarter of the turn is
            // done.
            const float eased = fall * fall;
            pose.root = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -0.15f)) *
                        TurnX(-1.5f * eased) * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 0.15f));
            pose.parts["ArmLeft"] = TurnX(-1.2f * eased);
            pose.parts["ArmRight"] = TurnX(-1.2f * eased);
            break;
        }
    }
    return pose;
}

void RigAnimator::EndFrame(uint64_t frame) {
    // The difference is unsigned, so frame must not be lower than any lastFrame kept.
    std::erase_if(states_, [frame](const auto& item) { return frame - item.second.lastFrame > c_ForgetAfterFrames; });
}

}  // namespace frontend
