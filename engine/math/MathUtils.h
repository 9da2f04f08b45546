#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// World conventions: y is up, z is forward, x is right; a positive yaw turns clockwise when seen
// from above (forward +z turns towards +x). Angles given in degrees unless a name says radians.
namespace math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline const vec3 Up{0, 1, 0};
inline const vec3 Forward{0, 0, 1};
inline const vec3 Right{1, 0, 0};

quat Identity();

// Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
// forward answers the identity; a forward parallel to up keeps the forward and picks any up.
quat LookRotation(vec3 forward, vec3 up = Up);

// Rotation about one axis by degrees.
quat AngleAxis(float degrees, vec3 axis);

// Euler angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
quat Euler(vec3 degrees);
inline quat Euler(float x, float y, float z) { return Euler(vec3{x, y, z}); }
// The Euler angles (each in [0, 360)) of a rotation, inverse of Euler.
vec3 EulerAngles(quat rotation);

// Normalized linear blend of rotations (factor clamped to [0, 1]); takes the short way round.
quat Nlerp(quat from, quat to, float t);
// Spherical blend of rotations (factor clamped to [0, 1]).
quat Slerp(quat from, quat to, float t);
// The angle in degrees between two rotations.
float Angle(quat a, quat b);

// Turns `current` towards `target` by at most maxRadians, and moves its length towards the
// target's by at most maxLengthDelta. Opposite vectors turn about the up axis (or about x when
// they are vertical), so a half turn on the ground stays on the ground.
vec3 RotateTowards(vec3 current, vec3 target, float maxRadians, float maxLengthDelta);

// Critically damped smoothing towards target; velocity carries the state between calls.
vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

// Signed shortest difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// The yaw of a direction in degrees (0 along +z, 90 along +x).
float Yaw(vec3 direction);

float Clamp01(float v);
float Lerp(float a, float b, float t);
vec3 Lerp(vec3 a, vec3 b, float t);
float InverseLerp(float a, float b, float v);
vec3 ClampLength(vec3 v, float maxLength);
vec3 NormalizedOrZero(vec3 v);
bool NearlyEqual(float a, float b, float epsilon = 1e-5f);
// Neither NaN nor infinite on any axis.
inline bool IsFinite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace math
}  // namespace engine
