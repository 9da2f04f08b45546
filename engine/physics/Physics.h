#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/MathUtils.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

using LayerMask = uint32_t;

// The physics settings shared by every scene (the layer collision matrix) and the queries on the
// active scene's physics world.
class Physics {
public:
    static constexpr int c_LayerCount = 32;
    static constexpr LayerMask c_AllLayers = ~LayerMask{0};
    static constexpr float c_Infinity = std::numeric_limits<float>::infinity();

    // Every pair of layers collides until told otherwise. Out-of-range layers are refused with
    // an error line.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    // False for a layer outside 0..31: such a collider meets nothing.
    static bool LayersCollide(int layerA, int layerB);
    // The layers that `layer` collides with, as a mask (0 for a layer outside 0..31).
    static LayerMask LayerCollisionMask(int layer);
    // All layers collide again.
    static void ResetLayerCollisions();
    // Grows with every change of the matrix, so worlds know to test their pairs again.
    static uint64_t LayerMatrixVersion();

    // The mask holding one layer (0 with an error line for a layer outside 0..31).
    static LayerMask LayerMaskOf(int layer);
    static bool MaskContains(LayerMask mask, int layer);

    // The closest collider on a layer of `layerMask` that a ray from `origin` along `direction`
    // enters within `maxDistance` (which may be infinite) in the active scene. Triggers count
    // only with hitTriggers. A ray that starts inside a collider does not hit that collider.
    // Colliders are where the last physics step saw them (new ones where they joined);
    // SyncTransforms first when objects moved since then matter.
    static bool Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                        bool hitTriggers = false);
    // The colliders on a layer of `layerMask` that overlap a sphere (touching is not enough), in
    // no particular order, written into `results`; answers how many were written. A full buffer
    // may mean that some were left out. Triggers count only with hitTriggers; colliders that are
    // out of play (inactive, disabled, being destroyed) never do. Colliders are where the last
    // step saw them, as for Raycast. Nothing is allocated.
    static size_t OverlapSphere(vec3 center, float radius, LayerMask layerMask, std::span<Collider*> results,
                                bool hitTriggers = false);
    // The same for a box of the given half sizes turned by `rotation`.
    static size_t OverlapBox(vec3 center, vec3 halfExtents, quat rotation, LayerMask layerMask,
                             std::span<Collider*> results, bool hitTriggers = false);
    // Brings the active scene's colliders up to date with their transforms now.
    static void SyncTransforms();
};

}  // namespace engine
