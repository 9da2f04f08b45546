#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time) on each side of the key; an
// infinite tangent makes the segment next to it a step (the earlier key's value holds).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed curve, evaluated with cubic Hermite interpolation between keys. Outside the keys the
// curve holds its first or last value. An empty curve reads 0 everywhere; one key reads its value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with equal times keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    float Evaluate(float time) const;

    // Inserts a key at its place in time order; answers its index.
    size_t AddKey(Keyframe key);
    size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }

    // From (t0, v0) to (t1, v1) with flat tangents: starts and ends slowly.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
