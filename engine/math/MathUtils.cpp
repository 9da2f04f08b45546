/*
 * Builds, blends and reads back rotations, and smooths and limits vectors, angles and plain
 * numbers. The functions keep no state of their own: SmoothDamp hands its velocity back through a
 * reference, which the caller must keep for the next call. Blend factors go through Clamp01, so a
 * factor outside [0, 1] stops at an end instead of overshooting.
 */
#include "engine/math/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

quat Identity() { return quat(1, 0, 0, 0); }

quat LookRotation(vec3 forward, vec3 up) {
    float length = glm::length(forward);
    if (length < 1e-9f) return Identity();
    vec3 f = forward / length;
    vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // forward is parallel to up: use any perpendicular axis
        vec3 helper = std::abs(f.z) < 0.9f ? vec3{0, 0, 1} : vec3{1, 0, 0};
        right = glm::cross(helper, f);
    }
    right = glm::normalize(right);
    vec3 u = glm::cross(f, right);
    glm::mat3 basis(right, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

// The axis may have any length but zero.
quat AngleAxis(float degrees, vec3 axis) { return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis)); }

quat Euler(vec3 degrees) {
    quat qx = AngleAxis(degrees.x, Right);
    quat qy = AngleAxis(degrees.y, Up);
    quat qz = AngleAxis(degrees.z, Forward);
    return qy * qx * qz;
}

static float Wrap360(float degrees) {
    // fmod keeps the sign: 725 becomes 5, but -30 stays -30 and needs the 360 added below to give
    // 330.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // a tiny negative angle rounds up to exactly 360 above; both mean 0
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

vec3 EulerAngles(quat q) {
    // R = Ry * Rx * Rz; read pitch from the forward axis, yaw from it, roll from the right axis.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    vec3 fwd = m[2];
    vec3 right = m[0];
    vec3 up = m[1];
    // A positive pitch tips forward down, hence the minus sign; the clamp keeps a rounding error
    // past 1 from making asin answer NaN.
    float pitch = std::asin(std::clamp(-fwd.y, -1.0f, 1.0f));
    float yaw, roll;
    // Near the poles right.y and up.y both shrink to almost 0, so the roll could not be read from
    // them; the limit is about 89.2 degrees of pitch.
    if (std::abs(fwd.y) < 0.9999f) {
        yaw = std::atan2(fwd.x, fwd.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // looking straight up or down: fold the roll into the yaw
        yaw = std::atan2(-right.z, right.x);
        roll = 0.0f;
    }
    return {Wrap360(pitch * Rad2Deg), Wrap360(yaw * Rad2Deg), Wrap360(roll * Rad2Deg)};
}

quat Nlerp(quat from, quat to, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one end when the dot product is negative keeps the
    // blend on the short way.
    if (glm::dot(from, to) < 0) to = -to;
    quat r(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
           from.z + (to.z - from.z) * t);
    float len = glm::length(r);
    return len < 1e-12f ? to : r / len;
}

quat Slerp(quat from, quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

float Angle(quat a, quat b) {
    // A quaternion holds half the angle: for a quarter turn d is 0.7071, acos gives 45 degrees and
    // doubling gives 90. The abs treats q and -q as one rotation.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

vec3 RotateTowards(vec3 current, vec3 target, float maxRadians, float maxLengthDelta) {
    float lenA = glm::length(current);
    float lenB = glm::length(target);
    if (lenA < 1e-9f || lenB < 1e-9f) {
        // nothing to turn: move towards the target as a plain step
        vec3 d = target - current;
        float dl = glm::length(d);
        if (dl <= maxLengthDelta || dl < 1e-12f) return target;
        return current + d / dl * maxLengthDelta;
    }
    vec3 a = current / lenA;
    vec3 b = target / lenB;
    float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float newLength = lenA + std::clamp(lenB - lenA, -maxLengthDelta, maxLengthDelta);
    if (angle <= maxRadians) return b * newLength;
    vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        axis = std::abs(a.y) < 0.999f ? Up : Right;
        // Taking away the part along a leaves an axis at a right angle to it, which the cross
        // product of opposite vectors cannot give.
        axis = glm::normalize(axis - a * glm::dot(axis, a));
    } else {
        axis = glm::normalize(axis);
    }
    vec3 turned = glm::angleAxis(maxRadians, axis) * a;
    return glm::normalize(turned) * newLength;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): it is 1 for a zero step, which leaves current where it is, and falls
    // towards 0 as the step grows.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = (current - change) + (change + temp) * decay;
    // never pass the target
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Shortens the gap as a whole, not axis by axis, so the direction to the target is kept.
    vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    vec3 clampedTarget = current - change;
    vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    vec3 result = clampedTarget + (change + temp) * decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = vec3(0);
    }
    return result;
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, and adding 360 gives 20. A difference of -180
    // becomes 180, as the range is open at that end.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float Yaw(vec3 direction) { return std::atan2(direction.x, direction.z) * Rad2Deg; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
vec3 Lerp(vec3 a, vec3 b, float t) { return a + (b - a) * Clamp01(t); }
// Equal ends answer 0 instead of dividing by zero. The ends may run downwards: 4 between 10 and 0
// gives 0.6.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

vec3 ClampLength(vec3 v, float maxLength) {
    float len = glm::length(v);
    if (len <= maxLength || len < 1e-12f) return v;
    // (6, 8, 0) held to a length of 5 becomes (3, 4, 0).
    return v / len * maxLength;
}

vec3 NormalizedOrZero(vec3 v) {
    float len = glm::length(v);
    return len < 1e-5f ? vec3(0) : v / len;
}

bool NearlyEqual(float a, float b, float epsilon) { return std::abs(a - b) <= epsilon; }

}  // namespace engine::math
