/*
 * Holds one layer matrix for the whole program, a row of 32 bits per layer, and hands queries to
 * the active scene's PhysicsWorld. Both rows of a pair are written together, so either one answers
 * for it. Each write raises the version; a world compares it in Sync, then copies the rows and
 * tests its colliders again.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

struct LayerMatrix {
    std::array<uint32_t, Physics::c_LayerCount> rows;
    uint64_t version = 0;
    LayerMatrix() { rows.fill(~uint32_t{0}); }
};

// Built on the first call, so it is ready even for code that runs during static initialization.
LayerMatrix& Matrix() {
    static LayerMatrix matrix;
    return matrix;
}

// Guards both the row index and the shifts: shifting 32 bits by a negative count or by 32 is
// undefined.
bool IsLayer(int layer) { return layer >= 0 && layer < Physics::c_LayerCount; }

}  // namespace

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("Layer collision {} / {} couldn't be set: layers go from 0 to {}", layerA, layerB, c_LayerCount - 1);
        return;
    }
    LayerMatrix& matrix = Matrix();
    uint32_t bitA = uint32_t{1} << layerA;
    uint32_t bitB = uint32_t{1} << layerB;
    if (collide) {
        matrix.rows[layerA] |= bitB;
        matrix.rows[layerB] |= bitA;
    } else {
        // Parting layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        matrix.rows[layerA] &= ~bitB;
        matrix.rows[layerB] &= ~bitA;
    }
    // Rises even when the bits stay the same, which costs every world a full retest at its next
    // Sync.
    ++matrix.version;
}

bool Physics::LayersCollide(int layerA, int layerB) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
    return (Matrix().rows[layerA] >> layerB) & 1u;
}

LayerMask Physics::LayerCollisionMask(int layer) { return IsLayer(layer) ? Matrix().rows[layer] : 0; }

void Physics::ResetLayerCollisions() {
    LayerMatrix& matrix = Matrix();
    matrix.rows.fill(~uint32_t{0});
    // Counting on, not restarting at 0, keeps the number from matching one a world already holds.
    ++matrix.version;
}

uint64_t Physics::LayerMatrixVersion() { return Matrix().version; }

LayerMask Physics::LayerMaskOf(int layer) {
    if (!IsLayer(layer)) {
        Log::Error("Layer {} has no mask: layers go from 0 to {}", layer, c_LayerCount - 1);
        return 0;
    }
    return LayerMask{1} << layer;
}

bool Physics::MaskContains(LayerMask mask, int layer) { return IsLayer(layer) && ((mask >> layer) & 1u); }

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                      bool hitTriggers) {
    // With no scene to search, this is a plain miss and `hit` keeps its old contents.
    if (!Engine::Exists() || !Engine::Get().ActiveScene()) return false;
    return Engine::Get().ActiveScene()->GetSystem<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask,
                                                                           hit, hitTriggers);
}

size_t Physics::OverlapSphere(vec3 center, float radius, LayerMask layerMask, std::span<Collider*> results,
                              bool hitTriggers) {
    if (!Engine::Exists() || !Engine::Get().ActiveScene()) return 0;
    return Engine::Get().ActiveScene()->GetSystem<PhysicsWorld>().OverlapSphere(center, radius, layerMask, results,
                                                                                hitTriggers);
}

size_t Physics::OverlapBox(vec3 center, vec3 halfExtents, quat rotation, LayerMask layerMask,
                           std::span<Collider*> results, bool hitTriggers) {
    if (!Engine::Exists() || !Engine::Get().ActiveScene()) return 0;
    return Engine::Get().ActiveScene()->GetSystem<PhysicsWorld>().OverlapBox(center, halfExtents, rotation, layerMask,
                                                                             results, hitTriggers);
}

void Physics::SyncTransforms() {
    if (!Engine::Exists() || !Engine::Get().ActiveScene()) return;
    // Moves the colliders without advancing the step or delivering contacts; the changed ones stay
    // marked, so the next FixedStep tests their pairs.
    Engine::Get().ActiveScene()->GetSystem<PhysicsWorld>().SyncTransforms();
}

}  // namespace engine
