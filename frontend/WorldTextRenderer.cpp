/*
 * Draws text labels as camera-facing pictures in three passes: keep those in front of the camera,
 * sort them by depth, then batch one quad for each. ordered_ is refilled on each call and kept as
 * a member so its storage is reused.
 */
#include "frontend/WorldTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/presentation/TextLabel3D.h"

namespace frontend {

void WorldTextRenderer::Draw(const std::vector<engine::TextLabel3D*>& labels, const CameraMatrices& camera) {
    if (labels.empty()) return;
    ordered_.clear();
    for (const engine::TextLabel3D* label : labels) {
        const float depth = (camera.view * glm::vec4(label->GetTransform().Position(), 1.0f)).z;
        if (depth > 0.0f) ordered_.push_back({label, depth, ordered_.size()});  // else behind the camera
    }
    // With the depth test off, drawing order alone decides what covers what, so the farthest label
    // goes first.
    std::sort(ordered_.begin(), ordered_.end(), [](const Placed& a, const Placed& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    state_.SetDepthTest(false);
    batch_.Begin(camera.viewProjection);
    batch_.SetBlend(BlendMode::Alpha);
    for (const Placed& placed : ordered_) {
        const engine::TextLabel3D* label = placed.label;
        const auto rendered = text_.Render("Bold", c_PixelSize, label->Text(), 0, TextRenderer::Align::Center);
        if (!rendered) continue;
        const glm::vec3 scale = label->GetTransform().LossyScale();
        // A font size of 2 at scale 0.5 gives 1/64 unit per pixel, so a text 128 pixels wide spans
        // 2 units.
        const float unitsPerPixel = label->FontSize() * std::fabs(scale.y) / static_cast<float>(c_PixelSize);
        // Written as a negation so that NaN is skipped along with zero.
        if (!(unitsPerPixel > 0.0f)) continue;
        const glm::vec3 center = label->GetTransform().Position();
        const glm::vec3 r = camera.right * (rendered.size.x * 0.5f * unitsPerPixel);
        const glm::vec3 u = camera.up * (rendered.size.y * 0.5f * unitsPerPixel);
        const glm::vec4 c = label->Color();
        batch_.Picture(rendered, center - r - u, center - r + u, center + r + u, center + r - u, c);
    }
    batch_.End();
}

}  // namespace frontend
