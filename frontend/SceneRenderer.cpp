#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"
#include "frontend/ShaderSources.h"

namespace frontend {

glm::vec3 SceneLighting::Shade(glm::vec3 albedo, glm::vec3 normal) const {
    const float diffuse = std::max(glm::dot(glm::normalize(normal), glm::normalize(towardsLight)), 0.0f);
    return albedo * (ambientColor + lightColor * diffuse);
}

MaterialLook MaterialLook::From(const engine::Material* material) {
    MaterialLook look;
    if (!material) return look;
    look.color = material->Color();
    look.damageOpacity = material->GetFloat("_damageOpacity");
    look.hitShake = material->GetFloat("_hitShake");
    look.flamePhase = material->GetFloat("_addOffsetY");
    look.alpha = look.color.w * (material->HasFloat("_alpha") ? material->GetFloat("_alpha") : 1.0f);
    look.color.w = 1.0f;
    const std::string& name = material->Name();
    if (name.find("Unlit") != std::string::npos) look.glow = 1.0f;
    look.additive = name.find("Additive") != std::string::npos;
    return look;
}

bool SceneRenderer::Init(GLDialect dialect) {
    return program_.Build("mesh", dialect, shaders::c_MeshVertex, shaders::c_MeshFragment,
                          {"a_Position", "a_Normal", "a_Color", "a_Flame", "a_Tint"});
}

void SceneRenderer::Draw(const std::vector<SceneDrawList::MeshItem>& items, const CameraMatrices& camera,
                         double time, uint64_t frame, float dt) {
    if (!program_.IsValid()) return;
    opaque_.clear();
    decals_.clear();
    transparent_.clear();
    for (const auto& item : items) {
        const GpuMesh& mesh = meshes_.Get(item.mesh->Mesh());
        Pending pending{&mesh, item.mesh->GetTransform().LocalToWorld(), MaterialLook::From(item.renderer->DrawnMaterial().get()),
                        nullptr, 0.0f};
        if (pending.look.alpha <= 0.001f) continue;  // faded out
        if (!mesh.Data().rig.empty())
            pending.animator = item.mesh->GetGameObject().GetComponentInParent<engine::Animator>();
        else
            pending.model = Attachment(item.mesh->GetGameObject(), pending.model, time, frame, dt) * pending.model;
        pending.depth = (camera.view * pending.model[3]).z;
        const MeshBlend blend = mesh.Data().blend;
        if (blend == MeshBlend::Decal)
            decals_.push_back(pending);
        else if (blend != MeshBlend::Opaque || pending.look.alpha < 0.999f || pending.look.additive)
            transparent_.push_back(pending);
        else
            opaque_.push_back(pending);
    }

    program_.Use();
    program_.Set("u_ViewProjection", camera.viewProjection);
    program_.Set("u_Time", static_cast<float>(time));
    program_.Set("u_LightDirection", glm::normalize(lighting_.towardsLight));
    program_.Set("u_LightColor", lighting_.lightColor);
    program_.Set("u_AmbientColor", lighting_.ambientColor);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    std::sort(opaque_.begin(), opaque_.end(), [](const Pending& a, const Pending& b) { return a.mesh < b.mesh; });
    for (const auto& item : opaque_) DrawOne(item, time, frame, dt);

    // decals lie on the ground: drawn over it, pulled towards the camera, never hiding each other
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1.0f, -4.0f);
    for (const auto& item : decals_) DrawOne(item, time, frame, dt);
    gl::Disable(GL_POLYGON_OFFSET_FILL);

    std::sort(transparent_.begin(), transparent_.end(),
              [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    for (const auto& item : transparent_) {
        const bool additive = item.look.additive || item.mesh->Data().blend == MeshBlend::Additive;
        if (additive)
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // depth first, so a fading model shows its nearest surface only, not its far side through it
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl::DepthMask(GL_TRUE);
        DrawOne(item, time, frame, dt);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::DepthMask(GL_FALSE);
        DrawOne(item, time, frame, dt);
    }
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_TRUE);
}

glm::mat4 SceneRenderer::Attachment(const engine::GameObject& object, const glm::mat4& world, double time,
                                    uint64_t frame, float dt) {
    constexpr int c_MaxLevels = 4;
    const engine::Transform* t = object.GetTransform().Parent();
    for (int level = 0; t && level < c_MaxLevels; ++level, t = t->Parent()) {
        const auto* holder = t->GetGameObject().GetComponent<engine::MeshHolder>();
        if (!holder || holder->Mesh().empty()) continue;
        const MeshData& data = meshes_.Get(holder->Mesh()).Data();
        if (data.rig.empty()) continue;
        const RigAnimator::Pose pose =
            rigs_.Evaluate(data.rig, t->GetGameObject().GetComponentInParent<engine::Animator>(), time, frame, dt);
        const glm::mat4 rigWorld = t->LocalToWorld();
        const glm::mat4 toRig = glm::inverse(rigWorld);
        const glm::vec3 at = glm::vec3(toRig * world[3]);
        // the part whose pivot is nearest carries it
        const MeshPart* carrier = nullptr;
        float nearest = 0.0f;
        for (const MeshPart& part : data.parts) {
            const float distance = glm::distance(part.pivot, at);
            if (!carrier || distance < nearest) {
                carrier = &part;
                nearest = distance;
            }
        }
        glm::mat4 move = pose.root;
        if (carrier) {
            if (auto it = pose.parts.find(carrier->name); it != pose.parts.end())
                move = move * glm::translate(glm::mat4(1.0f), carrier->pivot) * it->second *
                       glm::translate(glm::mat4(1.0f), -carrier->pivot);
        }
        return rigWorld * move * toRig;
    }
    return glm::mat4(1.0f);
}

void SceneRenderer::DrawOne(const Pending& item, double time, uint64_t frame, float dt) {
    const MeshData& data = item.mesh->Data();
    program_.Set("u_Color", item.look.color);
    program_.Set("u_Alpha", item.look.alpha);
    program_.Set("u_DamageOpacity", item.look.damageOpacity);
    program_.Set("u_HitShake", item.look.hitShake);
    program_.Set("u_FlamePhase", item.look.flamePhase);
    program_.Set("u_Glow", item.look.glow >= 0.0f ? item.look.glow : data.glow);

    RigAnimator::Pose pose;
    if (!data.rig.empty()) pose = rigs_.Evaluate(data.rig, item.animator, time, frame, dt);
    const glm::mat4 base = item.model * pose.root;
    item.mesh->Bind();
    for (const MeshPart& part : data.parts) {
        glm::mat4 model = base;
        if (auto it = pose.parts.find(part.name); it != pose.parts.end())
            model = base * glm::translate(glm::mat4(1.0f), part.pivot) * it->second *
                    glm::translate(glm::mat4(1.0f), -part.pivot);
        const glm::mat3 linear(model);
        if (std::fabs(glm::determinant(linear)) < 1e-12f) continue;  // scaled to nothing
        program_.Set("u_Model", model);
        program_.Set("u_NormalMatrix", glm::inverseTranspose(linear));
        item.mesh->DrawPart(part);
    }
}

}  // namespace frontend
