#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "frontend/MeshLibrary.h"
#include "frontend/RigAnimator.h"
#include "frontend/SceneCollector.h"
#include "frontend/ShaderProgram.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace frontend {

// The sun and the sky light of the scene.
struct SceneLighting {
    glm::vec3 towardsLight{-0.3f, 0.85f, -0.45f};  // normalised when used
    glm::vec3 lightColor{0.6f};
    glm::vec3 ambientColor{0.5f};

    // The colour an up-facing, lit surface of this albedo shows.
    glm::vec3 Shade(glm::vec3 albedo, glm::vec3 normal) const;
};

// What a material asks of the mesh shader this frame.
struct MaterialLook {
    glm::vec4 color{1.0f};
    float damageOpacity = 0.0f;  // "_damageOpacity": flash towards white
    float hitShake = 0.0f;       // "_hitShake": tremble
    float flamePhase = 0.0f;     // "_addOffsetY": this instance's phase of the flame motion
    float alpha = 1.0f;          // "_alpha" (1 when absent) times the colour's alpha
    float glow = -1.0f;          // from the look's name: "Unlit" glows fully; -1 leaves the mesh's own
    bool additive = false;       // a look named "...Additive..."

    static MaterialLook From(const engine::Material* material);
};

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};  // to clip space of the whole drawable
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// Draws the scene's meshes: opaque ones first, then scorch marks and other decals over the
// ground, then see-through ones from far to near. A mesh on an object below a rigged mesh's
// object (a helmet on the firefighter) moves with the rig's part nearest to it.
class SceneRenderer {
public:
    SceneRenderer(MeshLibrary& meshes, RigAnimator& rigs) : meshes_(meshes), rigs_(rigs) {}

    bool Init(GLDialect dialect);
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }
    const SceneLighting& Lighting() const { return lighting_; }

    void Draw(const std::vector<SceneDrawList::MeshItem>& items, const CameraMatrices& camera, double time,
              uint64_t frame, float dt);

private:
    struct Pending {
        const GpuMesh* mesh;
        glm::mat4 model;
        MaterialLook look;
        engine::Animator* animator;
        float depth;
    };
    void DrawOne(const Pending& item, double time, uint64_t frame, float dt);
    // How a rigged mesh above `object` moves what hangs on it this frame (identity when none).
    glm::mat4 Attachment(const engine::GameObject& object, const glm::mat4& world, double time, uint64_t frame,
                         float dt);

    MeshLibrary& meshes_;
    RigAnimator& rigs_;
    ShaderProgram program_;
    SceneLighting lighting_;
    std::vector<Pending> opaque_, decals_, transparent_;
};

}  // namespace frontend
