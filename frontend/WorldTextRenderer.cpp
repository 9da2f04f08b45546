#include "frontend/WorldTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/presentation/TextLabel3D.h"

namespace frontend {

void WorldTextRenderer::Draw(const std::vector<engine::TextLabel3D*>& labels, const CameraMatrices& camera) {
    if (labels.empty()) return;
    std::vector<engine::TextLabel3D*> ordered = labels;
    auto depth = [&](const engine::TextLabel3D* label) {
        return (camera.view * glm::vec4(label->GetTransform().Position(), 1.0f)).z;
    };
    std::sort(ordered.begin(), ordered.end(), [&](auto* a, auto* b) { return depth(a) > depth(b); });

    gl::Disable(GL_DEPTH_TEST);
    batch_.Begin(camera.viewProjection);
    batch_.SetBlend(BlendMode::Alpha);
    for (const engine::TextLabel3D* label : ordered) {
        if (depth(label) <= 0.0f) continue;  // behind the camera
        const auto rendered = text_.Render("Bold", c_PixelSize, label->Text(), 0, TextRenderer::Align::Center);
        if (!rendered.texture) continue;
        const glm::vec3 scale = label->GetTransform().LossyScale();
        const float unitsPerPixel = label->FontSize() * std::fabs(scale.y) / static_cast<float>(c_PixelSize);
        if (!(unitsPerPixel > 0.0f)) continue;
        const glm::vec3 center = label->GetTransform().Position();
        const glm::vec3 r = camera.right * (rendered.size.x * 0.5f * unitsPerPixel);
        const glm::vec3 u = camera.up * (rendered.size.y * 0.5f * unitsPerPixel);
        const glm::vec4 c = label->Color();
        batch_.SetTexture(rendered.texture->Id());
        batch_.Quad({center - r - u, {0, 0}, c}, {center - r + u, {0, 1}, c}, {center + r + u, {1, 1}, c},
                    {center + r - u, {1, 0}, c});
    }
    batch_.End();
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace frontend
