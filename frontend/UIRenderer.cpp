/*
 * Turns a scene's root canvases, and a single notice line, into batched triangles and quads. The
 * canvas passes set the depth state, hand each matching canvas to DrawCanvas with a matrix to clip
 * space and a pixels-per-unit figure, and end the batch once after the last. Geometry stays in
 * canvas units; pixels-per-unit serves only the text, for its resolution, its wrapping and the way
 * back to canvas units.
 */
#include "frontend/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "frontend/FillGeometry.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ViewLayout.h"

namespace frontend {

namespace {

using Corners = std::array<glm::vec2, 4>;  // bottom left, top left, top right, bottom right

// Maps (0, 0) to the bottom left and (1, 1) to the top right along the two edges that leave c[0],
// so it follows a rotated rectangle. It takes the corners to form a parallelogram and never reads
// c[2].
glm::vec2 At(const Corners& c, glm::vec2 uv) {
    return c[0] + (c[3] - c[0]) * uv.x + (c[1] - c[0]) * uv.y;
}

glm::vec4 MaterialTint(const engine::Image& image) {
    const auto& material = image.GetMaterial();
    if (!material) return glm::vec4(1.0f);
    glm::vec4 tint = material->Color();
    // Both spellings count when both are set: 0.5 and 0.5 leave a quarter of the alpha.
    for (const char* property : {"_Alpha", "_alpha"})
        if (material->HasFloat(property)) tint.w *= std::clamp(material->GetFloat(property), 0.0f, 1.0f);
    return tint;
}

}  // namespace

void UIRenderer::DrawScreenCanvases(const engine::Scene& scene, const ViewLayout& layout) {
    state_.SetDepthTest(false);
    for (engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases(scene)) {
        if (canvas->Mode() != engine::Canvas::RenderMode::ScreenSpace) continue;
        DrawCanvas(*canvas, layout.CanvasToClip(), layout.Scale());
    }
    batch_.End();
}

void UIRenderer::DrawNotice(const std::string& text, const ViewLayout& layout) {
    const float pixelsPerUnit = layout.Scale();
    const int pixelSize = static_cast<int>(std::lround(c_NoticeFontSize * pixelsPerUnit));
    const auto rendered = text_.Render("", pixelSize, text);
    // Tested before the division below; written as a negation so that NaN is turned away too.
    if (!rendered || !(pixelsPerUnit > 0.0f)) return;
    const glm::vec2 size = rendered.size / pixelsPerUnit;
    const glm::vec2 centre(ViewLayout::ReferenceSize().x * 0.5f, c_NoticeCentreY);
    const glm::vec2 padding(40.0f, 18.0f);
    auto quad = [this](const PictureAtlas::Region& picture, glm::vec2 low, glm::vec2 high, glm::vec4 color) {
        batch_.Picture(picture, glm::vec3(low, 0.0f), glm::vec3(low.x, high.y, 0.0f), glm::vec3(high, 0.0f),
                       glm::vec3(high.x, low.y, 0.0f), color);
    };
    const PictureAtlas::Region panel = textures_.Picture("RoundedRect");
    state_.SetDepthTest(false);
    batch_.Begin(layout.CanvasToClip());
    batch_.SetBlend(BlendMode::Alpha);
    // The panel goes first so the text lies on it. A text of 300 by 50 units gets a panel of 380
    // by 86.
    quad(panel, centre - size * 0.5f - padding, centre + size * 0.5f + padding, glm::vec4(0.0f, 0.0f, 0.0f, 0.72f));
    quad(rendered, centre - size * 0.5f, centre + size * 0.5f, glm::vec4(1.0f));
    batch_.End();
}

void UIRenderer::DrawWorldCanvases(const engine::Scene& scene, const CameraMatrices& camera, glm::vec2 drawableSize) {
    bool any = false;
    for (engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases(scene)) {
        if (canvas->Mode() != engine::Canvas::RenderMode::WorldSpace) continue;
        if (!any) {
            // Panels are hidden by nearer things in the depth buffer but leave no depth
            // themselves, so their see-through parts hide nothing drawn later.
            state_.SetDepthTest(true);
            state_.SetDepthWrite(false);
            any = true;
        }
        const glm::mat4 toClip = camera.viewProjection * canvas->GetTransform().LocalToWorld();
        // pixels one canvas unit covers at the canvas's place, for the text's resolution
        const glm::vec4 a = toClip * glm::vec4(0, 0, 0, 1), b = toClip * glm::vec4(1, 0, 0, 1);
        float pixelsPerUnit = 1.0f;
        // A point level with the camera or behind it has no usable w to divide by; the figure then
        // stays 1.
        if (a.w > 1e-4f && b.w > 1e-4f) {
            // The view spans 2 units after the division by w, hence the half: on a drawable 1280
            // pixels wide, points 0.0025 apart lie 1.6 pixels apart.
            const glm::vec2 pa = glm::vec2(a) / a.w * 0.5f * drawableSize, pb = glm::vec2(b) / b.w * 0.5f * drawableSize;
            pixelsPerUnit = std::clamp(glm::length(pb - pa), 0.05f, 8.0f);
        }
        DrawCanvas(*canvas, toClip, pixelsPerUnit);
    }
    if (any) batch_.End();
}

void UIRenderer::DrawCanvas(const engine::Canvas& canvas, const glm::mat4& canvasToClip, float pixelsPerUnit) {
    batch_.Begin(canvasToClip);
    batch_.SetBlend(BlendMode::Alpha);
    for (engine::Graphic* graphic : canvas.GraphicsInDrawOrder()) {
        const engine::RectTransform* rect = graphic->GetRectTransform();
        if (!rect) continue;
        const Corners corners = rect->CanvasCorners();
        if (auto* image = dynamic_cast<engine::Image*>(graphic))
            DrawImage(*image, corners);
        else if (auto* label = dynamic_cast<engine::TextLabel*>(graphic))
            DrawLabel(*label, corners, pixelsPerUnit);
    }
}

void UIRenderer::DrawImage(const engine::Image& image, const Corners& corners) {
    const glm::vec4 color = image.DrawColor() * MaterialTint(image);
    if (color.w <= 0.0f) return;
    const PictureAtlas::Region picture = textures_.Picture(image.Sprite());
    batch_.SetTexture(picture.texture);
    for (const auto& triangle : FillGeometry::Build(image)) {
        SpriteBatch::Vertex v[3];
        // The same point places the vertex and picks the spot in the picture, so a partly filled
        // image shows a cut picture, not a squeezed one.
        for (int i = 0; i < 3; ++i) v[i] = {glm::vec3(At(corners, triangle[i]), 0.0f), picture.Uv(triangle[i]), color};
        batch_.Triangle(v[0], v[1], v[2]);
    }
}

void UIRenderer::DrawLabel(const engine::TextLabel& label, const Corners& corners, float pixelsPerUnit) {
    const glm::vec4 color = label.DrawColor();
    if (color.w <= 0.0f || label.Text().empty() || label.FontSize() <= 0.0f) return;
    const glm::vec2 xAxis = corners[3] - corners[0];
    const glm::vec2 yAxis = corners[1] - corners[0];
    const float width = glm::length(xAxis), height = glm::length(yAxis);
    const engine::RectTransform* rect = label.GetRectTransform();
    const glm::vec2 localSize = rect->Size();
    // the element's scale on the canvas, which the font grows with
    const float scale = localSize.y > 0.0f ? height / localSize.y : (localSize.x > 0.0f ? width / localSize.x : 1.0f);
    if (!(scale > 0.0f)) return;

    using A = engine::TextLabel::Alignment;
    const A align = label.Align();
    // Relies on the enum running row by row from the top left: value 5 gives column 2 and row 1,
    // right and middle.
    const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;     // 0 top, 1 middle, 2 bottom
    const TextRenderer::Align wrapAlign = column == 0 ? TextRenderer::Align::Left
                                          : column == 1 ? TextRenderer::Align::Center
                                                        : TextRenderer::Align::Right;
    const int pixelSize = static_cast<int>(std::lround(label.FontSize() * scale * pixelsPerUnit));
    // Rounded up with a pixel to spare, so a line that just fits is not wrapped by rounding; 0
    // wraps only at line breaks.
    const int wrap = width > 0.0f ? static_cast<int>(std::ceil(width * pixelsPerUnit)) + 1 : 0;
    const auto rendered = text_.Render(label.Font(), pixelSize, label.Text(), wrap, wrapAlign);
    if (!rendered) return;

    // the text's size on the canvas, and where its bottom-left corner sits inside the rectangle
    const glm::vec2 size = rendered.size / pixelsPerUnit;
    // Text wider than the rectangle makes the offset negative and sticks out: width 100 and text
    // 120 give -10 when centred.
    const float x = column == 0 ? 0.0f : column == 1 ? (width - size.x) * 0.5f : width - size.x;
    const float y = row == 2 ? 0.0f : row == 1 ? (height - size.y) * 0.5f : height - size.y;
    // Unit axes along the edges keep the text turned with its rectangle; a side of no length takes
    // a canvas axis, avoiding a division by zero.
    const glm::vec2 ux = width > 0.0f ? xAxis / width : glm::vec2(1, 0);
    const glm::vec2 uy = height > 0.0f ? yAxis / height : glm::vec2(0, 1);
    const glm::vec2 origin = corners[0] + ux * x + uy * y;
    const glm::vec2 bl = origin, tl = origin + uy * size.y, tr = tl + ux * size.x, br = origin + ux * size.x;
    batch_.Picture(rendered, glm::vec3(bl, 0.0f), glm::vec3(tl, 0.0f), glm::vec3(tr, 0.0f), glm::vec3(br, 0.0f), color);
}

}  // namespace frontend
