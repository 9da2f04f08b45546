#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/FlatIndex.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Collider;
class Component;
class Rigidbody;
class Transform;

// The physics of one scene. Colliders and bodies join it while they are active and enabled.
//
// One step: pending velocity changes and gravity go into the velocities, dynamic bodies move by
// them; colliders whose transform, shape, layer or body changed are placed again in the broad
// phase and tested against their neighbours, and those of their pairs not found again end (the
// pairs of unchanged colliders carry over untouched, so resting colliders cost one check each);
// dynamic bodies are pushed out of what they hit; then the enter and exit calls are handed out.
// A steady step allocates nothing: every list keeps its memory from step to step.
//
// The world does not look at every collider to learn what changed: the transforms of its
// colliders tell it when they move (and their objects when their layer changes), the colliders
// when their shape changes or they are to be destroyed, and the bodies when they come, go or
// change kind. A step looks only at the colliders it heard of, in the order of their slots.
//
// Pairs count when the layers collide and at least one collider has a body; a pair with a trigger
// is a trigger pair, a solid pair needs a dynamic body. Colliders on the same body never meet.
class PhysicsWorld : public SceneSystem, public TransformWatcher {
public:
    // Solid colliders this close count as touching, so resting contacts do not flicker.
    static constexpr float c_ContactOffset = 0.01f;
    static constexpr int c_SolverIterations = 4;
    // How near a static collider must be to a pushed body to hold it back during a step.
    static constexpr float c_StaticGuardDistance = 1.0f;
    // A body under gravity this far below the lowest static solid collider is lost for good: the
    // world reports it once, so that a fall nothing will stop does not go unnoticed.
    static constexpr float c_FallReportDepth = 20.0f;
    static constexpr float c_DefaultGravity = -9.81f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    // See Physics::Raycast. Queries see colliders as the last step (or SyncTransforms) saw them;
    // a collider that joins the world is placed at once.
    bool Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                 bool hitTriggers = false);
    // See Physics::OverlapSphere and Physics::OverlapBox.
    size_t OverlapSphere(vec3 center, float radius, LayerMask layerMask, std::span<Collider*> results,
                         bool hitTriggers = false);
    size_t OverlapBox(vec3 center, vec3 halfExtents, quat rotation, LayerMask layerMask, std::span<Collider*> results,
                      bool hitTriggers = false);
    // Brings every collider's place up to date with its transform now, for queries that must see
    // objects moved since the last step. Costs only the colliders that changed, as a step does.
    void SyncTransforms();

    vec3 Gravity() const { return gravity_; }
    void SetGravity(vec3 gravity) { gravity_ = gravity; }
    float CellSize() const { return broadphase_.CellSize(); }
    // A positive cell size; the colliders are placed again.
    void SetCellSize(float cellSize);

    size_t ColliderCount() const { return colliderCount_; }
    size_t BodyCount() const { return dynamicBodies_.size() + kinematicBodies_.size(); }
    size_t PairCount() const { return pairIndex_.Size(); }

    // What the steps did, summed since the last ResetCounts: for benchmarks and tuning, to tell
    // which part of a step grows with the load.
    struct StepCounts {
        uint64_t steps = 0;
        uint64_t queried = 0;        // changed colliders looked up in the broad phase
        uint64_t neighbours = 0;     // colliders the broad phase handed back to them
        uint64_t pairTests = 0;      // pairs whose layers meet, tested in the narrow phase
        uint64_t touching = 0;       // of those, pairs found touching
        uint64_t contacts = 0;       // solid pairs pushed apart
        uint64_t constraints = 0;    // what the solver worked on, the static guards included
        uint64_t iterations = 0;     // solver passes over them
        uint64_t events = 0;         // enter and exit calls queued for delivery
    };
    const StepCounts& Counts() const { return counts_; }
    void ResetCounts() { counts_ = {}; }

    // Called by the components as they become active and enabled, and as they stop.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void OnBodyKindChanged(Rigidbody& body);
    void QueuePendingChange(Rigidbody& body);
    // A collider's shape or trigger flag changed, or its destruction was asked for.
    void OnColliderChanged(Collider& collider);
    // One of the transforms that carry colliders moved, or its object's layer changed.
    void OnWatchedTransformChanged(Transform& transform) override;

    // The body a collider in the world moves with now (see Collider::AttachedRigidbody), found
    // without a search when nothing above it changed since the last step.
    Rigidbody* BodyOf(const Collider& collider) const;

private:
    friend class ContactDispatch;
    static constexpr uint32_t c_NoSlot = ~uint32_t{0};
    static constexpr size_t c_ReceiverRoom = 16;
    static_assert(Physics::c_LayerCount <= 127, "a proxy keeps its static solid layer in a byte");

    // The collider of a registration while it is still in the world, active, enabled and not
    // being destroyed; null otherwise.
    Collider* LiveCollider(uint32_t slot, uint32_t serial) const;
    Rigidbody* BodyOfSlot(uint32_t slot) const;
    // The enabled behaviours on a collider's object, for its contact calls. Kept between calls
    // and made again when the object's components change.
    const std::vector<Ref<Behaviour>>& ReceiversOf(uint32_t slot);
    // Whether some behaviour on a live collider's object may hear a contact call of `event` from
    // a collider on `otherLayer` (a layer outside the mask's range counts as heard). Kept with
    // the receivers, and made again when they change or when a behaviour's hearing does.
    bool MayHear(uint32_t slot, uint8_t eventIndex, int otherLayer);

    enum class PairKind : uint8_t { None, Trigger, Solid };

    // What the pair tests read of a registered collider, packed so that looking at a neighbour
    // touches one cache line.
    struct alignas(64) ProxyState {
        Bounds bounds;            // grown by the contact offset
        vec3 center{0.0f};        // of a sphere
        float radius = 0.0f;      // of a sphere
        uint32_t serial = 0;      // of the registration; 0 for a free slot
        uint32_t bodySerial = 0;  // of the body it moves with; 0 when static
        int layer = 0;
        bool sphere = false;
        bool trigger = false;
        bool kinematic = false;
        bool hasShape = false;
        // changed since the last step ended: equal to the world's dirtyMark_ (see IsDirty)
        uint64_t dirtyMark = 0;
    };
    // What a pair test reads of a collider, copied from its state whenever that changes: the
    // tests of a crowd read their neighbours from this list, which holds two to a cache line.
    struct alignas(32) TestRecord {
        vec3 center{0.0f};  // of a sphere
        float radius = 0.0f;
        uint32_t serial = 0;      // 0 for a free slot
        uint32_t bodySerial = 0;  // 0 when static
        int8_t layer = -1;        // -1 for a layer outside the mask's range, which meets nothing
        bool sphere = false;
        bool trigger = false;
        bool kinematic = false;
    };
    static_assert(sizeof(TestRecord) == 32);
    void CopyTestRecord(uint32_t slot);

    // Marks of changed colliders clear all at once at the end of a step, when the world's mark
    // moves on, instead of by a pass over the changed colliders' records.
    bool IsDirty(const ProxyState& state) const { return state.dirtyMark == dirtyMark_; }

    // The rest of what the world knows of a registered collider. What a step reads and writes of
    // every moving collider (its sync, its queries and the end of its pairs) fills the first
    // cache line; the world shape starts the second.
    struct alignas(64) Proxy {
        Collider* collider = nullptr;  // null: a free slot
        Transform* transform = nullptr;
        GameObject* object = nullptr;
        // Valid while it is in the world: a body that leaves, or turns kinematic or back, marks
        // the colliders under it stale, and a collider moved from under it changes its version.
        Rigidbody* body = nullptr;
        uint64_t transformVersion = 0;
        uint64_t queriedStep = 0;
        uint32_t shapeVersion = 0;
        uint32_t firstPair = c_NoSlot;  // its pairs form a list through the pairs themselves
        int8_t staticSolidLayer = -1;  // the layer it is counted on as a static solid, if it is one
        bool needsShape = true;
        bool attachmentStale = true;
        bool bodyOnOwnObject = false;  // then only a body coming or going can change it

        WorldShape shape;
        uint64_t guardedStep = 0;  // when its static neighbours last joined the solve
        bool warnedShape = false;
        // the contact receivers, valid while the object's components are the ones counted
        std::vector<Ref<Behaviour>> receivers;
        size_t receiversComponentCount = 0;
        Ref<Component> receiversLastComponent;
        bool receiversKnown = false;
        // for each kind of contact call, the layers some receiver hears it from, as it stood at
        // hearingVersion (Behaviour::HearingVersion)
        uint64_t hearingVersion = ~uint64_t{0};
        uint32_t hearing[4] = {};

        // Back to a free slot, keeping the memory of its receiver list.
        void Reset();
    };

    struct Pair {
        uint32_t slotA = 0, slotB = 0;  // A joined the world first
        uint32_t serialA = 0, serialB = 0;
        PairKind kind = PairKind::None;
        Contact contact;  // normal from B towards A
        uint64_t seenStep = 0;
        // the neighbours in A's and in B's list of pairs
        uint32_t previousA = c_NoSlot, nextA = c_NoSlot, previousB = c_NoSlot, nextB = c_NoSlot;
    };

    static uint64_t PairKey(uint32_t serialA, uint32_t serialB) { return (uint64_t(serialA) << 32) | serialB; }
    static uint64_t KeyOf(const Pair& pair) { return PairKey(pair.serialA, pair.serialB); }
    uint32_t AddPair(const Pair& pair);  // answers its id
    // Takes the pair out of the index and both colliders' lists of pairs; its id is free again.
    void ErasePair(uint32_t id);
    uint32_t& NextPair(uint32_t id, uint32_t slot) {
        return pairs_[id].slotA == slot ? pairs_[id].nextA : pairs_[id].nextB;
    }
    uint32_t& PreviousPair(uint32_t id, uint32_t slot) {
        return pairs_[id].slotA == slot ? pairs_[id].previousA : pairs_[id].previousB;
    }
    void LinkPair(uint32_t id, uint32_t slot);
    void UnlinkPair(uint32_t id, uint32_t slot);
    void DropPairsOf(uint32_t slot);  // silently, for a collider leaving the world
    void ListOnObject(uint32_t slot);
    void UnlistFromObject(uint32_t slot);
    // Ends the pairs of a changed collider that its test did not find again.
    void EndUnseenPairsOf(uint32_t slot);

    void Integrate(float dt);
    std::vector<Rigidbody*>& ListOf(const Rigidbody& body);
    // Appends the body to the list of its kind.
    void List(Rigidbody& body);
    void Unlist(Rigidbody& body, std::vector<Rigidbody*>& list);
    // Brings the proxies it heard of up to date with their colliders (every proxy when the layer
    // matrix changed); marks the changed ones.
    void Sync();
    // The collider in that slot is looked at by the next Sync.
    void QueueSlot(uint32_t slot) { queuedSlots_[slot >> 6] |= uint64_t{1} << (slot & 63); }
    void SyncProxy(uint32_t slot, bool forceDirty);
    void RefreshShape(uint32_t slot);
    void MarkDirty(uint32_t slot);
    void RemoveProxy(uint32_t slot);
    Rigidbody* FindBody(const Transform& transform) const;
    // Every collider at or below `root` looks its body up again at the next step.
    void MarkAttachmentsStale(const Transform& root);
    void RefreshLayerMatrix();

    void FindPairs();
    void QueryProxy(uint32_t slot);
    void TestPair(uint32_t slotP, uint32_t slotQ);
    PairKind Classify(const TestRecord& a, const TestRecord& b) const;
    template <class Record>
    static WorldShape SphereOf(const Record& record) {
        WorldShape shape;
        shape.kind = ShapeKind::Sphere;
        shape.center = record.center;
        shape.radius = record.radius;
        return shape;
    }
    void QueueEvent(const Pair& pair, bool enter);
    void Resolve();
    // Adds the static colliders near a pushed collider to the solve.
    void GuardAgainstStatic(uint32_t slot);
    // Keeps the count of static solid colliders per layer up to date with the collider's state.
    void CountStaticSolid(uint32_t slot);
    void ReportFalls();
    void Push(Rigidbody& body, vec3 shift);
    Rigidbody* DynamicBody(uint32_t slot) const;
    // Ask for a collider's first records, and for the collider and object they name, before
    // they are read. The slot may be free or out of range.
    void PrefetchSlot(uint32_t slot) const;
    void PrefetchOwners(uint32_t slot) const;
    // Asks for what Resolve reads of the contacts ahead of contact `i`.
    void PrefetchContactAhead(size_t i) const;
    size_t Overlap(const WorldShape& shape, LayerMask layerMask, std::span<Collider*> results, bool hitTriggers);

    // An object is known by its transform's address, which a watched transform gives without
    // loading the line that holds its owner.
    static uint64_t KeyOf(const Transform& transform) { return reinterpret_cast<uintptr_t>(&transform); }
    static uint64_t KeyOf(const GameObject* object);

    Scene& scene_;
    vec3 gravity_{0.0f, c_DefaultGravity, 0.0f};
    Broadphase broadphase_;
    std::vector<ProxyState> states_;
    std::vector<TestRecord> testRecords_;  // by slot, in step with states_
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> dirtySlots_;
    uint64_t dirtyMark_ = 1;  // what the colliders changed since the last step ended carry
    std::vector<uint64_t> queuedSlots_;  // a bit per slot: what the next Sync looks at
    std::vector<uint32_t> syncSlots_;    // the slots a Sync looks at, in order
    FlatIndex<uint32_t> firstSlotOnObject_;  // object to the first of its colliders in the world
    // by slot: the next collider of the same object in the world. Apart from the proxies, so that
    // a moving transform calls up a few bytes of each of its colliders, not their records.
    std::vector<uint32_t> nextOnObject_;
    size_t colliderCount_ = 0;
    StepCounts counts_;
    uint32_t nextSerial_ = 0;
    uint32_t nextBodySerial_ = 0;
    uint64_t step_ = 0;
    uint64_t layerMatrixVersion_ = 0;
    LayerMask layerRows_[Physics::c_LayerCount];
    uint32_t staticSolidCounts_[Physics::c_LayerCount] = {};
    LayerMask staticSolidLayers_ = 0;  // the layers that hold a static solid collider
    float lowestSolid_ = 0.0f;  // the bottom of the lowest static solid collider
    bool lowestSolidKnown_ = false;

    std::vector<Rigidbody*> dynamicBodies_;
    std::vector<Rigidbody*> kinematicBodies_;
    std::vector<Rigidbody*> pendingKinematic_;
    FlatIndex<Rigidbody*> bodyByObject_;  // the body an object's colliders follow
    std::vector<Rigidbody*> extraBodies_;  // further bodies on an object that has one already

    std::vector<Pair> pairs_;  // by id; ids of ended pairs are used again
    std::vector<uint32_t> freePairIds_;
    FlatIndex<uint32_t> pairIndex_;  // pair key to id
    std::vector<std::pair<uint64_t, uint32_t>> contacts_;  // key and id of the solid pairs to push apart
    // A solid contact as the solver reads it.
    struct Constraint {
        Rigidbody* a;  // null when static or kinematic
        Rigidbody* b;
        float inverseA, inverseB;  // of the masses
        float weightSum;  // how readily the two give way along the normal together
        vec3 freeA, freeB;  // the axes each may move along
        vec3 normal;  // from b towards a
        float penetration;
    };
    // False when neither body can give way along the contact's normal.
    static bool MakeConstraint(Rigidbody* a, Rigidbody* b, const Contact& contact, Constraint& c);
    std::vector<Constraint> constraints_;
    std::vector<Constraint> immovableConstraints_;  // gathered apart, then put after the others
    std::vector<Rigidbody*> pushed_;
    ContactDispatch dispatch_;
};

}  // namespace engine
