/*
 * Finds the contact between two shapes, each a sphere or an oriented box, and where a ray first
 * meets one. Overlap picks the pair test by kind, and Raycast picks the ray test the same way.
 * Every contact normal points from b towards a, and penetration leaves out the margin, so a pair
 * that is only near gets a negative one. Outputs are written only when the result is true.
 */
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float c_Tiny = 1e-6f;
// Edge axes win over face axes only when clearly shallower, so resting boxes keep a steady normal.
constexpr float c_EdgeAxisBias = 1.05f;

// Dot products undo the box's rotation, which holds only while the axes are unit length and at
// right angles; `axes * local` is the way back.
vec3 ToLocal(const glm::mat3& axes, vec3 v) { return {glm::dot(v, axes[0]), glm::dot(v, axes[1]), glm::dot(v, axes[2])}; }

// A point inside the box is not moved by the clamp and comes back as itself.
vec3 ClosestPointOnBox(const WorldShape& box, vec3 p) {
    vec3 local = glm::clamp(ToLocal(box.axes, p - box.center), -box.halfExtents, box.halfExtents);
    return box.center + box.axes * local;
}

// Half the length of the box's shadow on `axis`, which must be unit length or the result is scaled
// by it.
float ProjectedRadius(const WorldShape& box, vec3 axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Solves t² + 2bt + c = 0 for the nearer root; the missing factor on t² is why `direction` must be
// unit length.
bool RaySphere(const WorldShape& s, vec3 origin, vec3 direction, float maxDistance, float& distance, vec3& normal) {
    vec3 m = origin - s.center;
    float b = glm::dot(m, direction);
    float c = glm::dot(m, m) - s.radius * s.radius;
    if (c <= 0.0f || b > 0.0f) return false;  // starts inside, or points away
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    float t = -b - std::sqrt(discriminant);
    if (t < 0.0f) t = 0.0f;
    if (t > maxDistance) return false;
    distance = t;
    vec3 outward = origin + direction * t - s.center;
    float length = glm::length(outward);
    normal = length > c_Tiny ? outward / length : -direction;
    return true;
}

// Cuts the ray by the box's three pairs of faces in the box's own space. The ray is inside from
// the last entry to the first exit, and misses if the exit comes first.
bool RayBox(const WorldShape& box, vec3 origin, vec3 direction, float maxDistance, float& distance, vec3& normal) {
    vec3 o = ToLocal(box.axes, origin - box.center);
    vec3 d = ToLocal(box.axes, direction);
    const vec3& e = box.halfExtents;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        float inverse = 1.0f / d[i];
        float t1 = (-e[i] - o[i]) * inverse;
        float t2 = (e[i] - o[i]) * inverse;
        float tNear = std::min(t1, t2);
        float tFar = std::max(t1, t2);
        if (tNear > tEnter) {
            tEnter = tNear;
            enterAxis = i;
            // With e = 1, o = -3 and d = 1, t1 is 2 and t2 is 4: the ray enters by the negative
            // face, so the normal faces back along it.
            enterSign = t1 < t2 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, tFar);
        if (tEnter > tExit) return false;
    }
    // A negative entry means the ray starts inside or the box lies behind; both count as a miss,
    // as for spheres.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    distance = tEnter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

}  // namespace

bool Narrowphase::Overlap(const WorldShape& a, const WorldShape& b, float margin, Contact& out) {
    if (a.kind == ShapeKind::Sphere) {
        if (b.kind == ShapeKind::Sphere) return SphereSphere(a, b, margin, out);
        return SphereBox(a, b, margin, out);
    }
    if (b.kind == ShapeKind::Sphere) {
        // The arguments are swapped, so the normal comes back pointing from a to b and has to be
        // turned round.
        if (!SphereBox(b, a, margin, out)) return false;
        out.normal = -out.normal;
        return true;
    }
    return BoxBox(a, b, margin, out);
}

bool Narrowphase::SphereSphere(const WorldShape& a, const WorldShape& b, float margin, Contact& out) {
    vec3 d = a.center - b.center;
    float distance2 = glm::dot(d, d);
    float reach = a.radius + b.radius + margin;
    // Squaring would hide the sign of a negative reach, hence the first test. Radii of 1 and 1, a
    // distance of 2.05 and a margin of 0.1 give a contact with penetration -0.05.
    if (reach <= 0.0f || distance2 >= reach * reach) return false;
    float distance = std::sqrt(distance2);
    // Centres that coincide give no direction, so up is used rather than dividing by zero.
    out.normal = distance > c_Tiny ? d / distance : vec3(0.0f, 1.0f, 0.0f);
    out.penetration = a.radius + b.radius - distance;
    out.point = b.center + out.normal * (b.radius - out.penetration * 0.5f);
    return true;
}

bool Narrowphase::SphereBox(const WorldShape& sphere, const WorldShape& box, float margin, Contact& out) {
    const vec3& e = box.halfExtents;
    vec3 local = ToLocal(box.axes, sphere.center - box.center);
    vec3 clamped = glm::clamp(local, -e, e);
    vec3 outside = local - clamped;
    float outside2 = glm::dot(outside, outside);
    if (outside2 > c_Tiny * c_Tiny) {
        float reach = sphere.radius + margin;
        if (reach <= 0.0f || outside2 >= reach * reach) return false;
        float distance = std::sqrt(outside2);
        out.normal = box.axes * (outside / distance);
        out.penetration = sphere.radius - distance;
        out.point = box.center + box.axes * clamped;
        return true;
    }
    // the centre is inside the box: leave through the nearest face
    int axis = 0;
    // With half extents (2, 1, 1) and a centre at (1.5, 0, 0), x is nearest at 0.5, and
    // penetration becomes 0.5 plus the radius.
    float depth = e.x - std::abs(local.x);
    for (int i = 1; i < 3; ++i) {
        float d = e[i] - std::abs(local[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    float sign = local[axis] >= 0.0f ? 1.0f : -1.0f;
    out.normal = box.axes[axis] * sign;
    out.penetration = depth + sphere.radius;
    vec3 onFace = local;
    onFace[axis] = e[axis] * sign;
    out.point = box.center + box.axes * onFace;
    return true;
}

// Looks for an axis on which the boxes' shadows lie apart: three face axes of each, then nine edge
// pairs. If none does, the axis with the lowest score gives the normal.
bool Narrowphase::BoxBox(const WorldShape& a, const WorldShape& b, float margin, Contact& out) {
    vec3 t = b.center - a.center;
    float bestScore = std::numeric_limits<float>::infinity();
    float bestOverlap = 0.0f;
    vec3 bestNormal{0.0f, 1.0f, 0.0f};
    auto separated = [&](vec3 axis, float bias) {
        float length2 = glm::dot(axis, axis);
        if (length2 < 1e-8f) return false;  // parallel edges: covered by the face axes
        axis /= std::sqrt(length2);
        float along = glm::dot(t, axis);
        float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(along);
        if (overlap <= -margin) return true;
        // An edge overlap of 0.98 scores 1.029 and loses to a face overlap of 1.0, while 0.9
        // scores 0.945 and wins. The unscaled overlap is kept for the penetration.
        if (overlap * bias < bestScore) {
            bestScore = overlap * bias;
            bestOverlap = overlap;
            bestNormal = along > 0.0f ? -axis : axis;
        }
        return false;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i], 1.0f) || separated(b.axes[i], 1.0f)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axes[i], b.axes[j]), c_EdgeAxisBias)) return false;
    out.normal = bestNormal;
    out.penetration = bestOverlap;
    // One point stands for the whole touching area: midway between each box's closest point to the
    // other's centre.
    out.point = (ClosestPointOnBox(a, b.center) + ClosestPointOnBox(b, a.center)) * 0.5f;
    return true;
}

bool Narrowphase::Raycast(const WorldShape& shape, vec3 origin, vec3 direction, float maxDistance, float& distance,
                          vec3& normal) {
    if (shape.kind == ShapeKind::Sphere) return RaySphere(shape, origin, direction, maxDistance, distance, normal);
    return RayBox(shape, origin, direction, maxDistance, distance, normal);
}

}  // namespace engine
