#pragma once

#include <vector>

namespace engine {
class MeshHolder;
class ParticleSystem;
class Renderer;
class Scene;
class TextLabel3D;
}  // namespace engine

namespace frontend {

// What one frame draws of a scene.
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
    // From the scene's draw registry, in its order: visible renderers with a mesh; particle
    // systems with live particles; 3D labels with text that shows. What is on its way out (its
    // destruction asked for this frame) is left out. The lists keep their memory from frame to
    // frame.
    static void Collect(const engine::Scene& scene, SceneDrawList& out);
};

}  // namespace frontend
