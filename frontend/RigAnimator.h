#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>

namespace engine {
class Animator;
}

namespace frontend {

// Plays the clips of a rigged mesh from its animator's parameters: the "Figure" rig runs with
// "Speed" (and "SpeedMultiplier"), idles when still, cheers on the "Victory" trigger and falls
// on "Dead" (the triggers are consumed when the clip starts). Keeps one clip state per animator;
// an animator advances once per engine frame however many meshes it drives.
class RigAnimator {
public:
    struct Pose {
        glm::mat4 root{1.0f};  // the whole model
        // the part's transform about its pivot, by part name; parts not named stay still
        std::unordered_map<std::string, glm::mat4> parts;
    };

    // The pose of `rig` now; `animator` may be null (the rest pose, with a little idle motion).
    Pose Evaluate(const std::string& rig, engine::Animator* animator, double time, uint64_t frame, float dt);
    // Forgets animators not seen for a while.
    void EndFrame(uint64_t frame);

private:
    enum class Clip { Locomotion, Victory, Dead };
    struct State {
        Clip clip = Clip::Locomotion;
        float clipTime = 0.0f;
        float stride = 0.0f;  // run cycle phase, radians
        float speed = 0.0f;   // smoothed
        uint64_t lastFrame = 0;
    };
    Pose Figure(const State& state, double time) const;

    std::unordered_map<uint64_t, State> states_;
};

}  // namespace frontend
