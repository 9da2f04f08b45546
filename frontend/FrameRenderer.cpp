/*
 * Runs the drawing passes of a frame in a fixed order, with one GLState handed to the renderers to
 * filter state changes and count draw calls. Init has to succeed before Draw. Draw clears the
 * window, draws the camera's passes from the collected list, puts the screen UI on top and notes
 * the calls of each pass. The atlas and the rigs are told that the frame is over once the passes
 * are done.
 */
#include "frontend/FrameRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Camera.h"

namespace frontend {

// Members are built in the order the header declares them, so whatever is passed on here has to be
// declared before its users.
FrameRenderer::FrameRenderer()
    : meshes_(MeshCatalog::MakeGameCatalog()),
      textures_(atlas_),
      text_(atlas_),
      batch_(state_),
      scene_(state_, meshes_, rigs_),
      particles_(state_, batch_, textures_),
      worldText_(state_, batch_, text_),
      ui_(state_, batch_, textures_, text_) {}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init(GLDialect dialect, std::vector<std::filesystem::path> fontDirectories) {
    if (!scene_.Init(dialect) || !batch_.Init(dialect)) return false;
    text_.Init(std::move(fontDirectories));  // logs when fonts are missing; the rest still draws
    return true;
}

CameraMatrices FrameRenderer::MatricesFor(const engine::Camera& camera, const ViewLayout& layout) {
    CameraMatrices m;
    m.view = camera.ViewMatrix();
    // Applied from right to left: world to view, the engine's projection, then the layout's
    // stretch to the window.
    m.viewProjection = layout.ReferenceToWindowClip() * camera.ProjectionMatrix() * m.view;
    const engine::Transform& t = camera.GetTransform();
    m.position = t.Position();
    m.right = t.Right();
    m.up = t.Up();
    return m;
}

void FrameRenderer::Draw(const engine::Scene* scene, const ViewLayout& layout, double time, uint64_t frame, float dt) {
    const glm::ivec2 size = layout.Drawable();
    // Comes first because it resets the cached state that the mask calls below are compared with.
    state_.BeginFrame();
    gl::Viewport(0, 0, size.x, size.y);
    // a clear writes through the masks
    state_.SetDepthWrite(true);
    state_.SetColorWrite(true);

    const engine::Camera* camera = scene ? engine::Camera::Main() : nullptr;
    const glm::vec4 background = camera ? camera->BackgroundColor() : glm::vec4(0.08f, 0.09f, 0.11f, 1.0f);
    gl::ClearColor(background.x, background.y, background.z, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lastPasses_ = {};
    PassCalls calls(state_);
    if (!scene) {
        if (!notice_.empty()) ui_.DrawNotice(notice_, layout);
        calls.Into(lastPasses_.screenUi);
        lastStats_ = state_.Stats();
        return;
    }

    if (camera) {
        const CameraMatrices matrices = MatricesFor(*camera, layout);
        SceneCollector::Collect(*scene, drawList_);
        scene_.Draw(drawList_.meshes, matrices, time, frame, dt);
        lastPasses_.scene = scene_.LastDrawCalls();
        // The scene pass reports its own counts, so its calls are passed over here and don't land
        // in the particle count.
        calls.Skip();
        particles_.Draw(drawList_.particles, matrices);
        calls.Into(lastPasses_.particles);
        ui_.DrawWorldCanvases(*scene, matrices, glm::vec2(size));
        calls.Into(lastPasses_.worldCanvases);
        worldText_.Draw(drawList_.labels, matrices);
        calls.Into(lastPasses_.worldText);
    }
    ui_.DrawScreenCanvases(*scene, layout);
    if (!notice_.empty()) ui_.DrawNotice(notice_, layout);
    calls.Into(lastPasses_.screenUi);

    lastStats_ = state_.Stats();
    atlas_.EndFrame();
    rigs_.EndFrame(frame);
    drawList_.Clear();
}

}  // namespace frontend
