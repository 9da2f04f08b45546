/*
 * Turns the frame's list of meshes into instanced GL calls. Gather looks up each mesh, poses the
 * rigged ones and has Add put every copy worth drawing into the opaque, decal or see-through list.
 * Draw then sorts each list, MakeBatches packs all three into one instance array, and after a
 * single upload DrawBatch draws them pass by pass. The order matters: batches hold indexes into
 * that array, and the later passes test against the depth the opaque one wrote. A GL context must
 * be current throughout, the destructor included.
 */
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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

namespace {

// How far up the hierarchy a rigged mesh carries what hangs on it.
constexpr int c_MaxAttachmentLevels = 4;

// A part's turn about its pivot.
glm::mat4 AboutPivot(const glm::vec3& pivot, const glm::mat4& turn) {
    return glm::translate(glm::mat4(1.0f), pivot) * turn * glm::translate(glm::mat4(1.0f), -pivot);
}

}  // namespace

// A surface turned away from the light keeps the ambient part only. Nothing caps the sum: with the
// default lighting, white facing up comes to about 1.006.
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
    // The colour's alpha moves into look.alpha and w becomes 1, so it counts once: 0.5 with an
    // _alpha of 0.5 gives 0.25.
    look.alpha = look.color.w * (material->HasFloat("_alpha") ? material->GetFloat("_alpha") : 1.0f);
    look.color.w = 1.0f;
    const std::string& name = material->Name();
    if (name.find("Unlit") != std::string::npos) look.glow = 1.0f;
    look.additive = name.find("Additive") != std::string::npos;
    return look;
}

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Init(GLDialect dialect) {
    if (!program_.Build("mesh", dialect, shaders::c_MeshVertex, shaders::c_MeshFragment, shaders::MeshAttributes()))
        return false;
    if (!instanceBuffer_) gl::GenBuffers(1, &instanceBuffer_);
    return true;
}

void SceneRenderer::Draw(const std::vector<SceneDrawList::MeshItem>& items, const CameraMatrices& camera,
                         double time, uint64_t frame, float dt) {
    lastCalls_ = {};
    if (!program_.IsValid()) return;
    Gather(items, camera, time, frame, dt);

    // opaque copies in any order (the depth test sorts them out); decals in the order they came,
    // grouped by mesh in the order the meshes first came; see-through ones far to near
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // Sorting by mesh and range brings equal ranges together, which is what lets MakeBatches
        // merge them.
        return std::tie(a.mesh, a.first, a.order) < std::tie(b.mesh, b.first, b.order);
    });
    decalMeshes_.clear();
    for (const Item& item : decals_)
        if (std::find(decalMeshes_.begin(), decalMeshes_.end(), item.mesh) == decalMeshes_.end())
            decalMeshes_.push_back(item.mesh);
    // Ranks by first arrival: decals of meshes A, B, A are drawn A, A, B. Sorting by pointer
    // instead would let memory addresses decide which lies on top.
    auto rank = [this](const GpuMesh* mesh) {
        return std::find(decalMeshes_.begin(), decalMeshes_.end(), mesh) - decalMeshes_.begin();
    };
    std::sort(decals_.begin(), decals_.end(), [&](const Item& a, const Item& b) {
        return std::make_tuple(rank(a.mesh), a.first, a.order) < std::make_tuple(rank(b.mesh), b.first, b.order);
    });
    // Larger depth goes first, so view-space z has to grow away from the camera. Ties fall back on
    // arrival order, as std::sort does not keep it by itself.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    // Cleared once for all three lists, since each batch's start counts from the front of the
    // shared array.
    instances_.clear();
    MakeBatches(opaque_, true, opaqueBatches_);
    MakeBatches(decals_, true, decalBatches_);
    // see-through copies of one mesh that come one after another in the far-to-near order go in one
    // call too (the drops of a stream of water): nothing drawn between them is passed over
    MakeBatches(transparent_, true, transparentBatches_);
    if (instances_.empty()) return;

    state_.BindArrayBuffer(instanceBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                   instances_.data(), GL_STREAM_DRAW);
    // No vertex array is named 0, so the frame's first batch sets its instance pointers anew.
    pointedArray_ = 0;

    state_.UseProgram(program_.Id());
    program_.Set("u_ViewProjection", camera.viewProjection);
    program_.Set("u_Time", static_cast<float>(time));
    program_.Set("u_LightDirection", glm::normalize(lighting_.towardsLight));
    program_.Set("u_LightColor", lighting_.lightColor);
    program_.Set("u_AmbientColor", lighting_.ambientColor);

    // The see-through pass can leave blending on and depth writes off, so the opaque pass sets the
    // states it needs itself.
    state_.SetDepthTest(true);
    state_.SetDepthWrite(true);
    state_.SetColorWrite(true);
    state_.SetPolygonOffset(false);
    state_.SetBlend(BlendState::Off);
    PassCalls calls(state_);
    for (const Batch& batch : opaqueBatches_) DrawBatch(batch);
    calls.Into(lastCalls_.opaque);

    // decals lie on the ground: drawn over it, pulled towards the camera, never hiding each other
    if (!decalBatches_.empty()) {
        state_.SetBlend(BlendState::Alpha);
        // With the depth test still on, nearer solid things cover decals, while decals leave no
        // depth to cut each other.
        state_.SetDepthWrite(false);
        state_.SetPolygonOffset(true);
        for (const Batch& batch : decalBatches_) DrawBatch(batch);
        state_.SetPolygonOffset(false);
    }
    calls.Into(lastCalls_.decals);

    for (const Batch& batch : transparentBatches_) {
        state_.SetBlend(batch.additive ? BlendState::Additive : BlendState::Alpha);
        if (!batch.depthFirst) {
            // flat or open (a spray, a pool, a rim): what of it lies behind shows through what lies
            // in front, as water does; one pass writes its colour and its depth
            state_.SetColorWrite(true);
            state_.SetDepthWrite(true);
            DrawBatch(batch);
            continue;
        }
        // depth first, so a fading model shows its nearest surface only, not its far side through it
        state_.SetColorWrite(false);
        state_.SetDepthWrite(true);
        DrawBatch(batch);
        // The colour pass draws the same surfaces again, so the depth test must let equal depths
        // through.
        state_.SetColorWrite(true);
        state_.SetDepthWrite(false);
        DrawBatch(batch);
    }
    calls.Into(lastCalls_.seeThrough);
}

void SceneRenderer::Gather(const std::vector<SceneDrawList::MeshItem>& items, const CameraMatrices& camera,
                           double time, uint64_t frame, float dt) {
    opaque_.clear();
    decals_.clear();
    transparent_.clear();
    rigged_.clear();
    resolved_.clear();
    // rigged meshes first: what hangs on them needs their pose
    for (const auto& item : items) {
        // These pointers are kept until the draw, so the library must not move a mesh when a later
        // Get adds one.
        const GpuMesh& mesh = meshes_.Get(item.mesh->Mesh());
        resolved_.push_back(&mesh);
        if (mesh.Data().rig.empty()) continue;
        engine::Animator* animator = item.mesh->GetGameObject().GetComponentInParent<engine::Animator>();
        rigged_.push_back({&item.mesh->GetTransform(), &mesh.Data(),
                           rigs_.Evaluate(mesh.Data().rig, animator, time, frame, dt)});
    }
    size_t rigIndex = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const GpuMesh& mesh = *resolved_[i];
        const engine::Transform& transform = items[i].mesh->GetTransform();
        const uint32_t order = static_cast<uint32_t>(i);
        const MaterialLook look = MaterialLook::From(items[i].renderer->DrawnMaterial().get());
        const bool rigged = !mesh.Data().rig.empty();
        // rigIndex has to advance before the faded-out test below; otherwise the next rigged mesh
        // would take this one's pose.
        const Rigged* pose = rigged ? &rigged_[rigIndex++] : nullptr;
        if (look.alpha <= 0.001f) continue;  // faded out
        const glm::mat4 world = transform.LocalToWorld();
        // A rigged mesh moves its own parts; only one without a rig is carried by a rig above it.
        if (pose)
            AddRigged(mesh, *pose, world, look, order, camera);
        else
            Add(mesh, 0, mesh.VertexCount(), Attachment(transform, world) * world, look, order, camera);
    }
}

void SceneRenderer::AddRigged(const GpuMesh& mesh, const Rigged& rigged, const glm::mat4& world,
                              const MaterialLook& look, uint32_t order, const CameraMatrices& camera) {
    const glm::mat4 base = world * rigged.pose.root;
    // parts that the pose leaves still, and that follow one another, go in one range
    const auto& parts = rigged.data->parts;
    for (size_t i = 0; i < parts.size();) {
        auto turn = rigged.pose.parts.find(parts[i].name);
        if (turn != rigged.pose.parts.end()) {
            Add(mesh, parts[i].first, parts[i].count, base * AboutPivot(parts[i].pivot, turn->second), look, order,
                camera);
            ++i;
            continue;
        }
        // Grows the range while the next part starts where it ends and has no pose. Still parts at
        // 36 (36 vertices) and 72 (24 vertices) become one range of 60 from 36.
        const uint32_t first = parts[i].first;
        uint32_t end = first + parts[i].count;
        for (++i; i < parts.size() && parts[i].first == end && !rigged.pose.parts.count(parts[i].name); ++i)
            end += parts[i].count;
        Add(mesh, first, end - first, base, look, order, camera);
    }
}

void SceneRenderer::Add(const GpuMesh& mesh, uint32_t first, uint32_t count, const glm::mat4& model,
                        const MaterialLook& look, uint32_t order, const CameraMatrices& camera) {
    const glm::mat3 linear(model);
    // Such a matrix has no usable inverse for the normals; a uniform scale of about 0.0001 is the
    // limit.
    if (count == 0 || std::fabs(glm::determinant(linear)) < 1e-12f) return;  // scaled to nothing
    const MeshData& data = mesh.Data();
    // Depth is measured at the model matrix's origin, not at the nearest vertex, so a large mesh
    // sorts by that one point.
    Item item{&mesh, first, count, order, (camera.view * model[3]).z, false, false, {}};
    item.instance.model = model;
    item.instance.normal = glm::inverseTranspose(linear);
    item.instance.color = glm::vec4(glm::vec3(look.color), look.alpha);
    item.instance.look = {look.damageOpacity, look.hitShake, look.flamePhase, look.glow >= 0.0f ? look.glow : data.glow};
    // Tested first, so a decal stays in the decal pass even when it fades or has an additive look.
    if (data.blend == MeshBlend::Decal) {
        decals_.push_back(item);
    } else if (data.blend != MeshBlend::Opaque || look.alpha < 0.999f || look.additive) {
        // An opaque mesh at alpha 0.5 goes depth first; the same mesh with an additive look takes
        // one pass.
        item.additive = look.additive || data.blend == MeshBlend::Additive;
        // a solid model fading out, or a see-through shell, must not show its far side through itself
        item.depthFirst = data.blend == MeshBlend::Opaque ? !item.additive && look.alpha < 0.999f : data.closedShell;
        transparent_.push_back(item);
    } else {
        opaque_.push_back(item);
    }
}

glm::mat4 SceneRenderer::Attachment(const engine::Transform& transform, const glm::mat4& world) const {
    if (rigged_.empty()) return glm::mat4(1.0f);
    const engine::Transform* t = transform.Parent();
    for (int level = 0; t && level < c_MaxAttachmentLevels; ++level, t = t->Parent()) {
        // The nearest rigged ancestor wins, and the search ends there.
        auto carrierRig = std::find_if(rigged_.begin(), rigged_.end(), [t](const Rigged& r) { return r.transform == t; });
        if (carrierRig == rigged_.end()) continue;
        const glm::mat4 rigWorld = t->LocalToWorld();
        // Pivots are in rig space, so the hanging object's origin is brought there before
        // distances are compared.
        const glm::mat4 toRig = glm::inverse(rigWorld);
        const glm::vec3 at = glm::vec3(toRig * world[3]);
        // the part whose pivot is nearest carries it
        const MeshPart* carrier = nullptr;
        float nearest = 0.0f;
        for (const MeshPart& part : carrierRig->data->parts) {
            const float distance = glm::distance(part.pivot, at);
            if (!carrier || distance < nearest) {
                carrier = &part;
                nearest = distance;
            }
        }
        // When the carrying part has no pose, the object still follows the root, as in a hop.
        glm::mat4 move = carrierRig->pose.root;
        if (carrier) {
            if (auto it = carrierRig->pose.parts.find(carrier->name); it != carrierRig->pose.parts.end())
                move = move * AboutPivot(carrier->pivot, it->second);
        }
        // Into rig space, moved as the part is, and back to world; a still pose cancels out to
        // identity.
        return rigWorld * move * toRig;
    }
    return glm::mat4(1.0f);
}

void SceneRenderer::MakeBatches(const std::vector<Item>& items, bool instanced, std::vector<Batch>& out) {
    out.clear();
    for (const Item& item : items) {
        const uint32_t index = static_cast<uint32_t>(instances_.size());
        instances_.push_back(item.instance);
        // Only neighbours merge: items A, A, B, A give batches starting at 0, 2 and 3. The two
        // flags must match as well, because they choose the state for the whole call.
        if (instanced && !out.empty()) {
            Batch& last = out.back();
            if (last.mesh == item.mesh && last.first == item.first && last.count == item.count &&
                last.additive == item.additive && last.depthFirst == item.depthFirst) {
                ++last.copies;
                continue;
            }
        }
        out.push_back({item.mesh, item.first, item.count, index, 1, item.additive, item.depthFirst});
    }
}

void SceneRenderer::DrawBatch(const Batch& batch) {
    const GLuint array = batch.mesh->VertexArray();
    state_.BindVertexArray(array);
    // glDrawArraysInstanced counts instances from the first, so the batch's start goes into the
    // attribute offsets. Those live in the bound vertex array and take the buffer bound at that
    // time, hence both binds come before Point.
    if (array != pointedArray_ || batch.start != pointedStart_) {
        state_.BindArrayBuffer(instanceBuffer_);
        MeshInstance::Point(static_cast<size_t>(batch.start) * sizeof(MeshInstance));
        pointedArray_ = array;
        pointedStart_ = batch.start;
    }
    state_.DrawArraysInstanced(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count),
                               static_cast<GLsizei>(batch.copies));
}

}  // namespace frontend
