/*
 * Keeps keys in time order and blends between the two around the requested time. The constructor
 * sorts and AddKey inserts in place; the binary search in Evaluate depends on that order. The
 * static builders make ordinary curves of one or two keys, so they use the same sort and
 * evaluation.
 */
#include "engine/presentation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

size_t AnimationCurve::AddKey(Keyframe key) {
    // The upper bound puts a new key after those of equal time, in line with the stable sort.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    auto inserted = keys_.insert(it, key);
    return static_cast<size_t>(inserted - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN must be caught here: it compares false with every key, so the search below would answer
    // the end.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // first key later than `time`; there is one before it, as time > the first key's time
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;

    // Slopes are per unit of time but s runs from 0 to 1, hence the scaling by the span.
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    // an infinite tangent on either side makes a step
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    // Halfway, s = 0.5 gives the weights 0.5, 0.125, 0.5 and -0.125, so flat tangents land midway
    // between both values.
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0.0f, 0.0f}};
    return AnimationCurve{Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope divide by zero, so one key holds the end value.
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0.0f, 0.0f}};
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}};
}

}  // namespace engine
