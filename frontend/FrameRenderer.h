#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/GLState.h"
#include "frontend/MeshLibrary.h"
#include "frontend/ParticleRenderer.h"
#include "frontend/PictureAtlas.h"
#include "frontend/RigAnimator.h"
#include "frontend/SceneCollector.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextRenderer.h"
#include "frontend/TextureLibrary.h"
#include "frontend/UIRenderer.h"
#include "frontend/ViewLayout.h"
#include "frontend/WorldTextRenderer.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace frontend {

// The draw calls of one frame, pass by pass.
struct DrawCallsByPass {
    SceneDrawCalls scene;
    int particles = 0;
    int worldCanvases = 0;
    int worldText = 0;
    int screenUi = 0;  // the screen canvases and the notice
};

// Draws one frame of a scene into the current GL context: the main camera's view of the meshes,
// decals, see-through meshes, particles, world-space panels and 3D text, then the screen UI on
// top. Without a main camera only the UI is drawn, over a plain background.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();

    // False (logged) when a shader does not build. Text is optional: without fonts the rest draws.
    bool Init(GLDialect dialect, std::vector<std::filesystem::path> fontDirectories);

    void Draw(const engine::Scene* scene, const ViewLayout& layout, double time, uint64_t frame, float dt);
    // A line of the program's own (not the game's) shown over everything from the next frame on,
    // until an empty one is set: "Press Escape again to quit".
    void SetNotice(std::string text) { notice_ = std::move(text); }

    // The camera matrices the frame uses for this camera and layout (the engine's own projection,
    // stretched to the window as the layout says).
    static CameraMatrices MatricesFor(const engine::Camera& camera, const ViewLayout& layout);

    SceneRenderer& Scene() { return scene_; }
    MeshLibrary& Meshes() { return meshes_; }
    TextRenderer& Text() { return text_; }
    PictureAtlas& Atlas() { return atlas_; }
    // What the last frame drawn asked of GL: draw calls, copies drawn, state changes sent and saved.
    const DrawStats& LastFrameStats() const { return lastStats_; }
    const DrawCallsByPass& LastFramePasses() const { return lastPasses_; }

private:
    GLState state_;
    DrawStats lastStats_;
    DrawCallsByPass lastPasses_;
    MeshLibrary meshes_;
    PictureAtlas atlas_;
    TextureLibrary textures_;
    TextRenderer text_;
    RigAnimator rigs_;
    SpriteBatch batch_;
    SceneRenderer scene_;
    ParticleRenderer particles_;
    WorldTextRenderer worldText_;
    UIRenderer ui_;
    SceneDrawList drawList_;
    std::string notice_;
};

}  // namespace frontend
