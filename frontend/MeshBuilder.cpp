/*
 * Builds triangle meshes out of simple shapes, collected in mesh_ as a flat vertex list cut into
 * named parts. The shapes all end in the per-corner Triangle, which computes the flat normal and
 * appends three unshared vertices. Each shape hands it a point inside the solid, so normals face
 * outwards whatever the corner order. BeginPart closes the part before it, and Finish closes the
 * last one, hands over the mesh and readies the builder for another.
 */
#include "frontend/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/MathUtils.h"

namespace frontend {

namespace {

// A negative red component means "no colour given"; the other components are not looked at.
glm::vec4 Or(glm::vec4 value, glm::vec4 fallback) { return value.x < 0.0f ? fallback : value; }

// Small deterministic noise so that hand-made shapes look the same every run.
float Hash01(unsigned seed, unsigned index) {
    unsigned x = seed * 747796405u + index * 2891336453u + 12345u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // The low 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends included.
    return static_cast<float>(x & 0xffffffu) / static_cast<float>(0xffffff);
}

// Gives two unit vectors at right angles to a unit axis and to each other. The helper switches
// when the axis is nearly vertical, as a cross product of parallel vectors has no direction. For
// axis (0, 1, 0) this yields u = (0, 0, 1) and v = (1, 0, 0).
void Basis(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

}  // namespace

// Steps may be fractional: Torus asks for i + 0.5 to hit the middle of a segment. Step 1 of 4 is a
// quarter turn. The count must not be zero.
float RingAngle(float step, int count) { return 2.0f * engine::math::Pi * step / static_cast<float>(count); }

// The ring lies level at the centre's height; angle 0 points to +x and a quarter turn to +z.
glm::vec3 RingPoint(glm::vec3 center, float angle, float radius) {
    return center + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
}

void MeshBuilder::BeginPart(std::string name, vec3 pivot) {
    ClosePart();
    current_ = MeshPart{};
    current_.name = std::move(name);
    current_.pivot = pivot;
    current_.first = static_cast<uint32_t>(mesh_.vertices.size());
}

// A part without vertices is dropped. The start then moves to the end of the list, so later
// vertices cannot fall into the closed part: after a 36-vertex box, the next part starts at 36.
void MeshBuilder::ClosePart() {
    current_.count = static_cast<uint32_t>(mesh_.vertices.size()) - current_.first;
    if (current_.count > 0) mesh_.parts.push_back(current_);
    current_.first = static_cast<uint32_t>(mesh_.vertices.size());
    current_.count = 0;
}

void MeshBuilder::Triangle(vec3 a, vec3 b, vec3 c, vec4 color, vec3 inside, vec3 flame) {
    Triangle(a, b, c, color, color, color, inside, flame);
}

// The flame and tints vectors hold one value per corner, x for a, y for b and z for c. Only the
// stored normal is flipped to face away from `inside`; the corner order, and so the winding, stays
// as passed.
void MeshBuilder::Triangle(vec3 a, vec3 b, vec3 c, vec4 ca, vec4 cb, vec4 cc, vec3 inside, vec3 flame, vec3 tints) {
    vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The length is twice the triangle's area. Skipping tiny ones also avoids dividing by zero,
    // and means a shape may add fewer vertices than its loops suggest.
    if (length < 1e-9f) return;  // degenerate: nothing to see
    normal /= length;
    const vec3 centroid = (a + b + c) / 3.0f;
    if (glm::dot(normal, centroid - inside) < 0.0f) normal = -normal;
    // A negative first tint stands for the builder's current tint on all three corners.
    if (tints.x < 0.0f) tints = vec3(tint_);
    mesh_.vertices.push_back({a, normal, ca, flame.x, tints.x});
    mesh_.vertices.push_back({b, normal, cb, flame.y, tints.y});
    mesh_.vertices.push_back({c, normal, cc, flame.z, tints.z});
}

// Split along a to c, so the corners must follow one another around the edge.
void MeshBuilder::Quad(vec3 a, vec3 b, vec3 c, vec3 d, vec4 color, vec3 inside) {
    Triangle(a, b, c, color, inside);
    Triangle(a, c, d, color, inside);
}

// A reference point one unit below the centroid makes the normal point up. For (0,0,0), (1,0,0),
// (0,0,1) the cross product gives (0, -1, 0), which Triangle flips to (0, 1, 0).
void MeshBuilder::FlatTriangle(vec3 a, vec3 b, vec3 c, vec4 color) {
    const vec3 below = (a + b + c) / 3.0f - vec3(0, 1, 0);
    Triangle(a, b, c, color, below);
}

void MeshBuilder::Box(vec3 center, vec3 size, vec4 color, glm::quat rotation) {
    const vec3 h = size * 0.5f;
    // Each sign picks a side of the box; the offset is turned before the centre is added, so the
    // box rotates about its own centre.
    auto corner = [&](float x, float y, float z) { return center + rotation * vec3(x * h.x, y * h.y, z * h.z); };
    const vec3 p[8] = {corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1),
                       corner(-1, -1, 1),  corner(1, -1, 1),  corner(1, 1, 1),  corner(-1, 1, 1)};
    Quad(p[0], p[1], p[2], p[3], color, center);  // back
    Quad(p[4], p[5], p[6], p[7], color, center);  // front
    Quad(p[0], p[4], p[7], p[3], color, center);  // left
    Quad(p[1], p[5], p[6], p[2], color, center);  // right
    Quad(p[3], p[2], p[6], p[7], color, center);  // top
    Quad(p[0], p[1], p[5], p[4], color, center);  // bottom
}

// Works along any non-zero axis, with `base` at the centre of the lower end. A top radius of 0
// makes a cone.
void MeshBuilder::Cylinder(vec3 base, float radius, float topRadius, float height, int segments, vec4 color,
                           vec3 axis, vec4 topColor) {
    segments = std::max(segments, 3);
    axis = glm::normalize(axis);
    vec3 u, v;
    Basis(axis, u, v);
    const vec4 top = Or(topColor, color);
    const vec3 topCenter = base + axis * height;
    const vec3 inside = base + axis * (height * 0.5f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = RingAngle(static_cast<float>(i), segments);
        const float a1 = RingAngle(static_cast<float>(i + 1), segments);
        const vec3 d0 = u * std::cos(a0) + v * std::sin(a0);
        const vec3 d1 = u * std::cos(a1) + v * std::sin(a1);
        const vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
        const vec3 t0 = topCenter + d0 * topRadius, t1 = topCenter + d1 * topRadius;
        // With a base radius of 0, b0 and b1 coincide and Triangle drops this one; the next
        // triangle then covers the side.
        Triangle(b0, b1, t1, color, color, top, inside);
        // At a cone's tip t0 and t1 coincide, so this half and the top cap are left out.
        if (topRadius > 0.0f) Triangle(b0, t1, t0, color, top, top, inside);
        if (radius > 0.0f) Triangle(base, b1, b0, color, inside);
        if (topRadius > 0.0f) Triangle(topCenter, t0, t1, top, inside);
    }
}

// Rings run from the top pole to the bottom one and the colour blends along them. Separate radii
// allow ellipsoids.
void MeshBuilder::Sphere(vec3 center, vec3 radii, int rings, int segments, vec4 color, vec4 bottomColor) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const vec4 bottom = Or(bottomColor, color);
    auto point = [&](int ring, int segment) {
        const float theta = engine::math::Pi * static_cast<float>(ring) / static_cast<float>(rings);  // from the top
        const float phi = RingAngle(static_cast<float>(segment), segments);
        return center + vec3(std::sin(theta) * std::cos(phi) * radii.x, std::cos(theta) * radii.y,
                             std::sin(theta) * std::sin(phi) * radii.z);
    };
    auto colorAt = [&](int ring) {
        return glm::mix(color, bottom, static_cast<float>(ring) / static_cast<float>(rings));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            const vec4 ca = colorAt(r), cc = colorAt(r + 1);
            // At the poles one edge of the quad shrinks to a point, so the top and bottom rows
            // need one triangle per segment. With 3 rings and 6 segments that is 6 + 12 + 6 = 24
            // triangles, 72 vertices.
            if (r > 0) Triangle(a, b, c, ca, ca, cc, center);
            if (r < rings - 1) Triangle(a, c, d, ca, cc, cc, center);
        }
    }
}

void MeshBuilder::Torus(vec3 center, float radius, float tube, int segments, int sides, vec4 color) {
    auto point = [&](int i, int j) {
        const float theta = RingAngle(static_cast<float>(i), segments);
        const float phi = RingAngle(static_cast<float>(j), sides);
        const float r = radius + tube * std::cos(phi);
        return center + vec3(r * std::cos(theta), tube * std::sin(phi), r * std::sin(theta));
    };
    for (int i = 0; i < segments; ++i) {
        // The reference is the middle of the tube at this segment, not the torus centre, which
        // would turn the normals on the inner side of the ring the wrong way.
        const vec3 inside = RingPoint(center, RingAngle(static_cast<float>(i) + 0.5f, segments), radius);
        for (int j = 0; j < sides; ++j) Quad(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), color, inside);
    }
}

void MeshBuilder::Disc(vec3 center, float radius, int segments, vec4 color, float jag, unsigned seed) {
    segments = std::max(segments, 3);
    auto rim = [&](int i) {
        // Wrapping gives the last rim point the same noise and angle as the first, which closes
        // the outline.
        const int k = i % segments;
        // The noise only cuts inwards: radius 2 with jag 0.25 gives rim distances from 1.5 to 2.
        const float r = radius * (1.0f - jag * Hash01(seed, static_cast<unsigned>(k)));
        return RingPoint(center, RingAngle(static_cast<float>(k), segments), r);
    };
    for (int i = 0; i < segments; ++i) FlatTriangle(center, rim(i), rim(i + 1), color);
}

// Stacks rings along a leaning axis into a body, then sets a crown of tongues on the top ring.
// Heights are given as t, a share of the style's height, from which colour, sway and tint follow.
void MeshBuilder::Flame(vec3 base, const FlameStyle& style) {
    const int spikes = std::max(style.spikes, 2);
    const int segments = spikes * 2;
    // The share of the height where the tongues begin: a spike length of 0.3 puts it at 0.7.
    const float topT = 1.0f - std::clamp(style.spikeLength, 0.05f, 0.8f);
    const float ringT[] = {0.0f, 0.15f, 0.42f, topT};
    const float ringR[] = {0.6f, 0.95f, 1.0f, 0.7f};
    constexpr int c_Rings = 4;

    auto colorAt = [&](float t) {
        // With the tongues starting at 0.7, t 0.25 is halfway from bottom to middle, 0.6 is plain
        // middle, and 0.85 is halfway from middle to tip.
        return t < 0.5f ? glm::mix(style.bottom, style.middle, t / 0.5f)
                        : glm::mix(style.middle, style.tip, std::clamp((t - topT) / std::max(1.0f - topT, 1e-3f), 0.0f, 1.0f));
    };
    // The lean grows with the square of t, so halfway up the axis has moved a quarter of the full
    // shift along z.
    auto axisAt = [&](float t) { return base + vec3(0.0f, t * style.height, style.lean * t * t * style.height); };
    // Zero at the base and rising linearly to the full wobble at t = 1, where it is capped.
    auto flameAt = [&](float t) { return std::min(t, 1.0f) * style.wobble; };
    // the tongues burn hotter than the body: they take less of the material's colour
    auto tintAt = [&](float t) {
        const float hot = std::clamp((t - topT) / std::max(1.0f - topT, 1e-3f), 0.0f, 1.0f);
        return tint_ * (1.0f + (style.tipTint - 1.0f) * hot);
    };
    auto ringPoint = [&](int ring, int segment) {
        // The modulo makes the last segment end on exactly the first point, leaving no seam.
        const float a = RingAngle(static_cast<float>(segment % segments), segments);
        return RingPoint(axisAt(ringT[ring]), a, style.radius * ringR[ring]);
    };

    // bottom cap
    for (int s = 0; s < segments; ++s) {
        const vec3 a = ringPoint(0, s), b = ringPoint(0, s + 1);
        Triangle(base, a, b, style.bottom, axisAt(0.3f), vec3(0.0f));
    }
    // the body's sides
    for (int ring = 0; ring + 1 < c_Rings; ++ring) {
        const float t0 = ringT[ring], t1 = ringT[ring + 1];
        // Taken on the leaning axis at mid-band, so the reference follows the bend.
        const vec3 inside = axisAt((t0 + t1) * 0.5f);
        const vec4 c0 = colorAt(t0), c1 = colorAt(t1);
        const float f0 = flameAt(t0), f1 = flameAt(t1);
        for (int s = 0; s < segments; ++s) {
            const vec3 a = ringPoint(ring, s), b = ringPoint(ring, s + 1);
            const vec3 c = ringPoint(ring + 1, s + 1), d = ringPoint(ring + 1, s);
            Triangle(a, b, c, c0, c0, c1, inside, vec3(f0, f0, f1));
            Triangle(a, c, d, c0, c1, c1, inside, vec3(f0, f1, f1));
        }
    }
    // tongues: each a pyramid over two segments of the top ring and the centre of the top
    const float centerT = topT + style.spikeLength * 0.2f;
    const vec3 center = axisAt(centerT);
    const int top = c_Rings - 1;
    for (int k = 0; k < spikes; ++k) {
        // Neighbouring tongues share a ring point. With 5 spikes the last uses points 8, 9 and 10,
        // and 10 wraps to 0.
        const vec3 p0 = ringPoint(top, 2 * k), p1 = ringPoint(top, 2 * k + 1), p2 = ringPoint(top, 2 * k + 2);
        // Noise shortens each tongue by its own amount: start 0.7, spike length 0.3 and jag 0.5
        // put tips between 0.85 and 1.
        const float tipT = topT + style.spikeLength * (1.0f - style.jag * Hash01(style.seed, static_cast<unsigned>(k)));
        // The tip stands over the tongue's middle ring point but at 0.7 * 0.35 = 0.245 of the
        // radius, so tongues bend inwards.
        const vec3 tip = RingPoint(axisAt(tipT), RingAngle(static_cast<float>(2 * k + 1), segments),
                                   style.radius * ringR[top] * 0.35f);
        // The mean of the five corners lies within the tongue. Its four side faces follow; the
        // underside is not drawn.
        const vec3 inside = (p0 + p1 + p2 + center + tip) / 5.0f;
        const vec4 cr = colorAt(topT), ct = colorAt(tipT), cc = colorAt(centerT);
        const float fr = flameAt(topT), ft = flameAt(tipT), fc = flameAt(centerT);
        const float tr = tintAt(topT), tt = tintAt(tipT), tc = tintAt(centerT);
        Triangle(p0, p1, tip, cr, cr, ct, inside, vec3(fr, fr, ft), vec3(tr, tr, tt));
        Triangle(p1, p2, tip, cr, cr, ct, inside, vec3(fr, fr, ft), vec3(tr, tr, tt));
        Triangle(p2, center, tip, cr, cc, ct, inside, vec3(fr, fc, ft), vec3(tr, tc, tt));
        Triangle(center, p0, tip, cc, cr, ct, inside, vec3(fc, fr, ft), vec3(tc, tr, tt));
    }
}

void MeshBuilder::Eyes(vec3 center, float size, float spacing, vec4 white, vec4 pupil, float flame) {
    const float tint = tint_;
    tint_ = 0.0f;  // eyes keep their own colours
    for (float side : {-1.0f, 1.0f}) {
        const vec3 eye = center + vec3(side * spacing * 0.5f, 0.0f, 0.0f);
        // Sphere takes no flame value, so the vertices added from here on are stamped afterwards
        // with one shared value, which both eyeball and pupil get.
        const size_t before = mesh_.vertices.size();
        Sphere(eye, vec3(size * 0.8f, size, size * 0.5f), 3, 6, white);
        // The pupil reaches 0.4 + 0.3 = 0.7 of the size forward and the white 0.5, so it shows in
        // front.
        Sphere(eye + vec3(0.0f, -size * 0.1f, size * 0.4f), vec3(size * 0.42f, size * 0.55f, size * 0.3f), 3, 6, pupil);
        for (size_t i = before; i < mesh_.vertices.size(); ++i) mesh_.vertices[i].flame = flame;
    }
    // Restored so that shapes added after the eyes take the earlier tint again.
    tint_ = tint;
}

// Closing first is what records the last part. The reset then gives the next mesh no leftover
// vertices, a tint of 1 and the part name "Body" for shapes added before a BeginPart.
MeshData MeshBuilder::Finish() {
    ClosePart();
    MeshData out = std::move(mesh_);
    mesh_ = MeshData{};
    current_ = MeshPart{};
    current_.name = "Body";
    tint_ = 1.0f;
    return out;
}

}  // namespace frontend
