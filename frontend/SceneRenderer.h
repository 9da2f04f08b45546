#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "frontend/GLState.h"
#include "frontend/MeshInstance.h"
#include "frontend/MeshLibrary.h"
#include "frontend/RigAnimator.h"
#include "frontend/SceneCollector.h"
#include "frontend/ShaderProgram.h"

namespace engine {
class Material;
class Transform;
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

// The calls the scene's meshes took in one frame, by kind.
struct SceneDrawCalls {
    int opaque = 0;
    int decals = 0;
    int seeThrough = 0;
};

// Draws the scene's meshes: opaque ones first, then scorch marks and other decals over the
// ground, then see-through ones from far to near. A mesh on an object below a rigged mesh's
// object (a helmet on the firefighter) moves with the rig's part nearest to it.
//
// Copies of one mesh are drawn in one instanced call, each with its own place, colour and looks;
// decals keep the order they came in within their mesh. See-through copies are drawn far to near,
// copies of one mesh that follow one another in one call. A solid model fading out and a
// see-through shell (MeshData::closedShell) write their depth before their colour, so they show
// only their nearest surface; flat and open see-through meshes and glows are drawn in one pass,
// writing colour and depth.
class SceneRenderer {
public:
    SceneRenderer(GLState& state, MeshLibrary& meshes, RigAnimator& rigs)
        : state_(state), meshes_(meshes), rigs_(rigs) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(GLDialect dialect);
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }
    const SceneLighting& Lighting() const { return lighting_; }

    void Draw(const std::vector<SceneDrawList::MeshItem>& items, const CameraMatrices& camera, double time,
              uint64_t frame, float dt);
    const SceneDrawCalls& LastDrawCalls() const { return lastCalls_; }

private:
    // One copy of a vertex range to draw this frame.
    struct Item {
        const GpuMesh* mesh;
        uint32_t first;  // the whole mesh, or parts of a rigged one that move together
        uint32_t count;
        uint32_t order;  // the place its renderer came in this frame
        float depth;
        bool additive;
        bool depthFirst;  // its depth before its colour
        MeshInstance instance;
    };
    // Copies of one vertex range drawn by one call.
    struct Batch {
        const GpuMesh* mesh;
        uint32_t first;
        uint32_t count;
        uint32_t start;   // first instance in the frame's instance buffer
        uint32_t copies;
        bool additive;
        bool depthFirst;
    };
    // A rigged mesh of this frame, posed once, for its own parts and for what hangs on it.
    struct Rigged {
        const engine::Transform* transform;
        const MeshData* data;
        RigAnimator::Pose pose;
    };

    void Gather(const std::vector<SceneDrawList::MeshItem>& items, const CameraMatrices& camera, double time,
                uint64_t frame, float dt);
    void AddRigged(const GpuMesh& mesh, const Rigged& rigged, const glm::mat4& world, const MaterialLook& look,
                   uint32_t order, const CameraMatrices& camera);
    void Add(const GpuMesh& mesh, uint32_t first, uint32_t count, const glm::mat4& model, const MaterialLook& look,
             uint32_t order, const CameraMatrices& camera);
    // How the rigged mesh above `transform` moves what hangs on it this frame (identity when none).
    glm::mat4 Attachment(const engine::Transform& transform, const glm::mat4& world) const;
    // Appends the items' instances in order, one batch per run of one range (or per item).
    void MakeBatches(const std::vector<Item>& items, bool instanced, std::vector<Batch>& out);
    void DrawBatch(const Batch& batch);

    GLState& state_;
    MeshLibrary& meshes_;
    RigAnimator& rigs_;
    ShaderProgram program_;
    GLuint instanceBuffer_ = 0;
    SceneLighting lighting_;
    std::vector<const GpuMesh*> resolved_;
    std::vector<Rigged> rigged_;
    std::vector<Item> opaque_, decals_, transparent_;
    std::vector<const GpuMesh*> decalMeshes_;  // in the order they first came this frame
    std::vector<Batch> opaqueBatches_, decalBatches_, transparentBatches_;
    std::vector<MeshInstance> instances_;
    // the vertex array whose instance attributes point where, this frame
    GLuint pointedArray_ = 0;
    uint32_t pointedStart_ = 0;
    SceneDrawCalls lastCalls_;
};

}  // namespace frontend
