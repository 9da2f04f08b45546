/*
 * Turns a fill method, an amount and an origin into triangles that cover the visible part of the
 * unit square. Build clamps the amount, gives straight fills and a full radial one to Rectangle,
 * and makes a partial radial fill a fan round the centre with rim points from EdgePoint. Area sums
 * such a list, and nothing is kept between calls.
 */
#include "frontend/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtils.h"

namespace frontend {

namespace {

std::vector<FillGeometry::Triangle> Rectangle(glm::vec2 min, glm::vec2 max) {
    if (max.x <= min.x || max.y <= min.y) return {};
    return {FillGeometry::Triangle{min, glm::vec2(min.x, max.y), max},
            FillGeometry::Triangle{min, max, glm::vec2(max.x, min.y)}};
}

// The point of the square's edge in a direction measured clockwise from straight up.
glm::vec2 EdgePoint(float clockwiseFromUp) {
    const glm::vec2 d{std::sin(clockwiseFromUp), std::cos(clockwiseFromUp)};
    // Dividing by the larger component pushes the direction out to the square's edge: at 45
    // degrees both are about 0.707, which gives (1, 1), the top right corner. The larger one can't
    // be zero for a unit vector.
    const float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    const glm::vec2 onSquare = d / reach;  // in [-1, 1]^2
    return onSquare * 0.5f + 0.5f;
}

}  // namespace

std::vector<FillGeometry::Triangle> FillGeometry::Build(engine::Image::FillMethod method, float amount, int origin,
                                                        bool clockwise) {
    // The negated test also turns away NaN, which a plain amount <= 0 would let through.
    if (!(amount > 0.0f)) return {};
    amount = std::min(amount, 1.0f);
    switch (method) {
        case engine::Image::FillMethod::Horizontal:
            return origin == 1 ? Rectangle({1.0f - amount, 0.0f}, {1.0f, 1.0f}) : Rectangle({0.0f, 0.0f}, {amount, 1.0f});
        case engine::Image::FillMethod::Vertical:
            return origin == 1 ? Rectangle({0.0f, 1.0f - amount}, {1.0f, 1.0f}) : Rectangle({0.0f, 0.0f}, {1.0f, amount});
        case engine::Image::FillMethod::Radial: {
            if (amount >= 1.0f) return Rectangle({0.0f, 0.0f}, {1.0f, 1.0f});
            // The double modulo brings negative origins into 0..3: -1 becomes 3, a start of 1.5
            // pi.
            const float start = static_cast<float>(((origin % 4) + 4) % 4) * 0.5f * engine::math::Pi;
            const float sweep = amount * 2.0f * engine::math::Pi;
            // the fan needs every corner inside the sweep, the edges between corners being straight
            std::vector<float> angles{0.0f};
            for (int corner = 0; corner < 4; ++corner) {
                const float cornerAngle = (0.25f + 0.5f * static_cast<float>(corner)) * engine::math::Pi;  // clockwise from up
                float offset = clockwise ? cornerAngle - start : start - cornerAngle;
                // Two added turns keep fmod's argument positive, as its result takes that sign:
                // -0.25 pi becomes 1.75 pi.
                offset = std::fmod(offset + 4.0f * engine::math::Pi, 2.0f * engine::math::Pi);
                if (offset > 0.0f && offset < sweep) angles.push_back(offset);
            }
            angles.push_back(sweep);
            std::sort(angles.begin(), angles.end());
            std::vector<Triangle> triangles;
            const glm::vec2 center{0.5f};
            auto at = [&](float offset) { return EdgePoint(clockwise ? start + offset : start - offset); };
            // A quarter from the top has only the corner at 0.25 pi inside its sweep, so it takes
            // two triangles.
            for (size_t i = 0; i + 1 < angles.size(); ++i)
                if (angles[i + 1] > angles[i]) triangles.push_back({center, at(angles[i]), at(angles[i + 1])});
            return triangles;
        }
    }
    return {};
}

float FillGeometry::Area(const std::vector<Triangle>& triangles) {
    float area = 0.0f;
    for (const auto& t : triangles) {
        const glm::vec2 a = t[1] - t[0], b = t[2] - t[0];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

}  // namespace frontend
