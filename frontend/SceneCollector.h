#pragma once

#include <vector>

namespace engine {
class Canvas;
class MeshHolder;
class ParticleSystem;
class Renderer;
class Scene;
class TextLabel3D;
}  // namespace engine

namespace frontend {

// What one frame draws of a scene, gathered in one walk over its active objects.
struct SceneDrawList {
    struct MeshItem {
        engine::Renderer* renderer;
        engine::MeshHolder* mesh;
    };
    std::vector<MeshItem> meshes;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<engine::TextLabel3D*> labels;

    void Clear() {
        meshes.clear();
        particles.clear();
        labels.clear();
    }
};

class SceneCollector {
public:
    // Visible, enabled renderers with a mesh; particle systems with live particles; 3D labels
    // with text. Objects inactive in the hierarchy are skipped with everything below them.
    static void Collect(const engine::Scene& scene, SceneDrawList& out);
};

}  // namespace frontend
