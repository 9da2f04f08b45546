#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool IsFiniteShape(const WorldShape& shape) {
    return math::IsFinite(shape.center) && std::isfinite(shape.radius) && math::IsFinite(shape.halfExtents) &&
           math::IsFinite(shape.axes[0]) && math::IsFinite(shape.axes[1]) && math::IsFinite(shape.axes[2]);
}

}  // namespace

WorldShape PhysicsWorld::SphereOf(const ProxyState& state) {
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = state.center;
    shape.radius = state.radius;
    return shape;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) { RefreshLayerMatrix(); }

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::RefreshLayerMatrix() {
    layerMatrixVersion_ = Physics::LayerMatrixVersion();
    for (int layer = 0; layer < Physics::c_LayerCount; ++layer) layerRows_[layer] = Physics::LayerCollisionMask(layer);
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.proxy_ != Collider::c_NoProxy) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        states_.emplace_back();
    }
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.collider = &collider;
    p.transform = &collider.GetTransform();
    p.object = &collider.GetGameObject();
    ProxyState& state = states_[slot];
    state = ProxyState{};
    state.serial = ++nextSerial_;
    collider.proxy_ = slot;
    collider.serial_ = state.serial;
    ++colliderCount_;
    MarkDirty(slot);
    SyncProxy(slot, false);  // placed at once, so queries before the next step see it
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.proxy_ == Collider::c_NoProxy) return;
    RemoveProxy(collider.proxy_);
}

void PhysicsWorld::RemoveProxy(uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (!p.collider) return;
    Unplace(slot);
    DropPairsOf(slot);  // without exit calls
    p.collider->proxy_ = Collider::c_NoProxy;
    p.collider->serial_ = 0;
    p = Proxy{};
    states_[slot] = ProxyState{};
    freeSlots_.push_back(slot);
    --colliderCount_;
}

std::vector<Rigidbody*>& PhysicsWorld::ListOf(const Rigidbody& body) {
    return body.kinematic_ ? kinematicBodies_ : dynamicBodies_;
}

void PhysicsWorld::List(Rigidbody& body) {
    std::vector<Rigidbody*>& list = ListOf(body);
    body.worldIndex_ = static_cast<uint32_t>(list.size());
    list.push_back(&body);
    // kinematic bodies are not integrated: a pending velocity change waits in a queue of its own
    if (body.kinematic_ && body.pendingChange_ != vec3(0.0f)) QueuePendingChange(body);
}

void PhysicsWorld::Unlist(Rigidbody& body, std::vector<Rigidbody*>& list) {
    uint32_t index = body.worldIndex_;
    list[index] = list.back();
    list[index]->worldIndex_ = index;
    list.pop_back();
    body.worldIndex_ = Rigidbody::c_NotInWorld;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.worldSerial_ = ++nextBodySerial_;
    List(body);
    auto [it, inserted] = bodyByObject_.try_emplace(&body.GetGameObject(), &body);
    if (!inserted)
        Log::Warning("GameObject '{}' has more than one rigid body; its colliders follow the first",
                     body.GetGameObject().Name());
    MarkAttachmentsStale(body.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    Unlist(body, ListOf(body));
    if (body.pendingQueued_) {
        pendingKinematic_.erase(std::find(pendingKinematic_.begin(), pendingKinematic_.end(), &body));
        body.pendingQueued_ = false;
    }
    body.world_ = nullptr;
    body.worldSerial_ = 0;
    body.stepDisplacement_ = vec3(0.0f);
    body.displaced_ = false;
    GameObject& object = body.GetGameObject();
    auto it = bodyByObject_.find(&object);
    if (it != bodyByObject_.end() && it->second == &body) {
        bodyByObject_.erase(it);
        for (Rigidbody* other : object.GetComponents<Rigidbody>())
            if (other != &body && other->world_ == this) {
                bodyByObject_[&object] = other;
                break;
            }
    }
    // the colliders under it let go of it before it can be deleted
    MarkAttachmentsStale(object);
}

void PhysicsWorld::OnBodyKindChanged(Rigidbody& body) {
    // the flag has already changed: the body still sits in the list of its old kind
    Unlist(body, body.kinematic_ ? dynamicBodies_ : kinematicBodies_);
    List(body);
    MarkAttachmentsStale(body.GetGameObject());
}

void PhysicsWorld::QueuePendingChange(Rigidbody& body) {
    if (body.pendingQueued_) return;
    body.pendingQueued_ = true;
    pendingKinematic_.push_back(&body);
}

void PhysicsWorld::MarkAttachmentsStale(GameObject& root) {
    for (Collider* collider : root.GetComponentsInChildren<Collider>(true))
        if (collider->proxy_ != Collider::c_NoProxy) proxies_[collider->proxy_].attachmentStale = true;
}

Rigidbody* PhysicsWorld::FindBody(const Transform& transform) const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        auto it = bodyByObject_.find(&t->GetGameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::SetCellSize(float cellSize) {
    if (!std::isfinite(cellSize) || cellSize <= 0.0f) {
        Log::Error("Physics cell size {} must be a positive number; kept {}", cellSize, grid_.CellSize());
        return;
    }
    grid_.Reset(cellSize);
    largeSlots_.clear();
    for (uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        Proxy& p = proxies_[slot];
        p.placed = false;
        p.large = false;
        if (!p.collider) continue;
        if (states_[slot].hasShape) Place(slot);
        MarkDirty(slot);
    }
}

// ---- keeping proxies up to date ---------------------------------------------------------------

void PhysicsWorld::MarkDirty(uint32_t slot) {
    ProxyState& state = states_[slot];
    if (state.dirty) return;
    state.dirty = true;
    dirtySlots_.push_back(slot);
}

void PhysicsWorld::Place(uint32_t slot) {
    Proxy& p = proxies_[slot];
    CellRange cells = grid_.RangeOf(states_[slot].bounds);
    bool large = cells.Count() > c_LargeCellCount;
    if (p.placed) {
        if (large == p.large && cells == p.cells) return;
        Unplace(slot);
    }
    p.placed = true;
    p.large = large;
    p.cells = cells;
    if (large) {
        largeSlots_.push_back(slot);
    } else {
        grid_.Insert(slot, cells);
    }
}

void PhysicsWorld::Unplace(uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (!p.placed) return;
    if (p.large) {
        largeSlots_.erase(std::find(largeSlots_.begin(), largeSlots_.end(), slot));
    } else {
        grid_.Remove(slot, p.cells);
    }
    p.placed = false;
    p.large = false;
}

void PhysicsWorld::RefreshShape(uint32_t slot) {
    Proxy& p = proxies_[slot];
    ProxyState& state = states_[slot];
    p.shape = p.collider->ComputeWorldShape();
    p.needsShape = false;
    if (!IsFiniteShape(p.shape)) {
        if (!p.warnedShape)
            Log::Warning("Collider on '{}' has a position or size that is not finite; it takes no part in physics",
                         p.object->Name());
        p.warnedShape = true;
        state.hasShape = false;
        Unplace(slot);
        return;
    }
    state.hasShape = true;
    state.bounds = p.shape.WorldBounds().Expanded(c_ContactOffset);
    state.sphere = p.shape.kind == ShapeKind::Sphere;
    state.center = p.shape.center;
    state.radius = p.shape.radius;
    Place(slot);
}

void PhysicsWorld::SyncProxy(uint32_t slot, bool forceDirty) {
    Proxy& p = proxies_[slot];
    ProxyState& state = states_[slot];
    Collider& collider = *p.collider;
    if (collider.IsDestroyed() || p.object->IsDestroyed()) {
        RemoveProxy(slot);
        return;
    }
    bool changed = forceDirty;
    const uint64_t transformVersion = p.transform->Version();
    const bool moved = transformVersion != p.transformVersion;

    // the body is looked up again only when the hierarchy may have changed or a body came,
    // went or changed its kind
    if (p.attachmentStale || (moved && !p.bodyOnOwnObject)) {
        p.body = FindBody(*p.transform);
        p.bodyOnOwnObject = p.body && &p.body->GetGameObject() == p.object;
        p.attachmentStale = false;
        const uint32_t bodySerial = p.body ? p.body->worldSerial_ : 0;
        const bool kinematic = p.body && p.body->kinematic_;
        if (bodySerial != state.bodySerial || kinematic != state.kinematic) {
            state.bodySerial = bodySerial;
            state.kinematic = kinematic;
            changed = true;
        }
    }
    const int layer = p.object->Layer();
    if (layer != state.layer || p.needsShape) {
        if (layer < 0 || layer >= Physics::c_LayerCount)
            Log::Warning("Collider on '{}' is on layer {}, outside 0..{}; it meets nothing", p.object->Name(), layer,
                         Physics::c_LayerCount - 1);
        state.layer = layer;
        changed = true;
    }
    if (moved || p.needsShape || collider.ShapeVersion() != p.shapeVersion) {
        p.transformVersion = transformVersion;
        p.shapeVersion = collider.ShapeVersion();
        state.trigger = collider.IsTrigger();
        RefreshShape(slot);
        changed = true;
    }
    if (changed) MarkDirty(slot);
}

void PhysicsWorld::Sync() {
    bool forceDirty = false;
    if (Physics::LayerMatrixVersion() != layerMatrixVersion_) {
        RefreshLayerMatrix();
        forceDirty = true;
    }
    const uint32_t count = static_cast<uint32_t>(proxies_.size());
    for (uint32_t slot = 0; slot < count; ++slot) {
        // the objects behind the proxies lie all over memory: ask for them a few slots ahead
        constexpr uint32_t c_Ahead = 8;
        if (slot + c_Ahead < count) {
            const Proxy& ahead = proxies_[slot + c_Ahead];
            if (ahead.collider) {
                __builtin_prefetch(ahead.collider);
                __builtin_prefetch(ahead.object);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 128);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 192);
            }
        }
        if (proxies_[slot].collider) SyncProxy(slot, forceDirty);
    }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) {
        Log::Error("Physics step of {} s refused: the step must be a finite number of 0 or more", dt);
        dt = 0.0f;
    }
    ++step_;
    Integrate(dt);
    Sync();
    FindPairs();
    Resolve();
    for (uint32_t slot : dirtySlots_) states_[slot].dirty = false;
    dirtySlots_.clear();
    if (!dispatch_.Empty()) {
        // behaviours made during this step's FixedUpdate start before they hear of contacts
        scene_.RunPendingStarts();
        dispatch_.Deliver(*this);
    }
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* body : pendingKinematic_) {
        body->velocity_ += body->pendingChange_;
        body->pendingChange_ = vec3(0.0f);
        body->pendingQueued_ = false;
    }
    pendingKinematic_.clear();
    for (Rigidbody* body : dynamicBodies_) {
        body->velocity_ += body->pendingChange_;
        body->pendingChange_ = vec3(0.0f);
        if (body->useGravity_) body->velocity_ += gravity_ * dt;
        if (body->velocity_ == vec3(0.0f) || dt == 0.0f) continue;
        Transform& transform = body->GetTransform();
        transform.SetPosition(transform.Position() + body->velocity_ * dt);
    }
}

namespace {
void RemoveId(std::vector<uint32_t>& ids, uint32_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return;
    *it = ids.back();
    ids.pop_back();
}
}  // namespace

uint32_t PhysicsWorld::AddPair(const Pair& pair) {
    uint32_t id;
    if (!freePairIds_.empty()) {
        id = freePairIds_.back();
        freePairIds_.pop_back();
        pairs_[id] = pair;
    } else {
        id = static_cast<uint32_t>(pairs_.size());
        pairs_.push_back(pair);
    }
    pairIndex_.Set(KeyOf(pair), id);
    proxies_[pair.slotA].pairIds.push_back(id);
    proxies_[pair.slotB].pairIds.push_back(id);
    return id;
}

void PhysicsWorld::ErasePair(uint32_t id) {
    const Pair& pair = pairs_[id];
    RemoveId(proxies_[pair.slotA].pairIds, id);
    RemoveId(proxies_[pair.slotB].pairIds, id);
    pairIndex_.Erase(KeyOf(pair));
    pairs_[id].kind = PairKind::None;
    freePairIds_.push_back(id);
}

void PhysicsWorld::DropPairsOf(uint32_t slot) {
    std::vector<uint32_t> ids = std::move(proxies_[slot].pairIds);
    proxies_[slot].pairIds.clear();
    for (uint32_t id : ids) ErasePair(id);
}

void PhysicsWorld::EndUnseenPairsOf(uint32_t slot) {
    std::vector<uint32_t>& ids = proxies_[slot].pairIds;
    // backwards: erasing moves the last id into the place just looked at
    for (size_t i = ids.size(); i-- > 0;) {
        if (i >= ids.size()) continue;
        const uint32_t id = ids[i];
        if (pairs_[id].seenStep == step_) continue;
        QueueEvent(pairs_[id], false);
        ErasePair(id);
    }
}

void PhysicsWorld::FindPairs() {
    contacts_.clear();
    for (size_t i = 0; i < dirtySlots_.size(); ++i) QueryProxy(dirtySlots_[i]);
    // only changed colliders can have lost a pair: those of two unchanged ones stand as they were
    for (uint32_t slot : dirtySlots_)
        if (proxies_[slot].collider) EndUnseenPairsOf(slot);
    std::sort(contacts_.begin(), contacts_.end());  // by key: the order the colliders joined in
}

void PhysicsWorld::QueryProxy(uint32_t slot) {
    Proxy& p = proxies_[slot];
    const ProxyState& state = states_[slot];
    if (!p.collider || !state.dirty || p.queriedStep == step_) return;
    p.queriedStep = step_;
    if (!state.hasShape) return;
    auto consider = [&](uint32_t other) {
        const ProxyState& q = states_[other];
        if (other == slot || !q.hasShape || !q.bounds.Overlaps(state.bounds)) return;
        if (q.dirty && q.serial < state.serial) return;  // the older of two changed colliders tests their pair
        TestPair(slot, other);
    };
    // a collider too big for the grid asks the grid cell by cell, or everyone when that is fewer
    if (!p.large || p.cells.Count() <= static_cast<int64_t>(proxies_.size())) {
        grid_.ForEachInRange(p.cells, consider);
        for (uint32_t other : largeSlots_) consider(other);
    } else {
        for (uint32_t other = 0; other < proxies_.size(); ++other) consider(other);
    }
}

PhysicsWorld::PairKind PhysicsWorld::Classify(const ProxyState& a, const ProxyState& b) const {
    if (a.bodySerial == b.bodySerial) return PairKind::None;  // two static colliders, or parts of one body
    if (a.layer < 0 || a.layer >= Physics::c_LayerCount || b.layer < 0 || b.layer >= Physics::c_LayerCount)
        return PairKind::None;
    if (!((layerRows_[a.layer] >> b.layer) & 1u)) return PairKind::None;
    if (a.trigger || b.trigger) return PairKind::Trigger;
    bool aDynamic = a.bodySerial != 0 && !a.kinematic;
    bool bDynamic = b.bodySerial != 0 && !b.kinematic;
    return aDynamic || bDynamic ? PairKind::Solid : PairKind::None;
}

void PhysicsWorld::TestPair(uint32_t slotP, uint32_t slotQ) {
    uint32_t slotA = slotP, slotB = slotQ;
    if (states_[slotA].serial > states_[slotB].serial) std::swap(slotA, slotB);
    const ProxyState& a = states_[slotA];
    const ProxyState& b = states_[slotB];
    PairKind kind = Classify(a, b);
    if (kind == PairKind::None) return;
    Contact contact;
    float margin = kind == PairKind::Solid ? c_ContactOffset : 0.0f;
    if (a.sphere && b.sphere) {
        if (!Narrowphase::SphereSphere(SphereOf(a), SphereOf(b), margin, contact)) return;
    } else if (!Narrowphase::Overlap(proxies_[slotA].shape, proxies_[slotB].shape, margin, contact)) {
        return;
    }

    const uint64_t key = PairKey(a.serial, b.serial);
    uint32_t id = pairIndex_.Find(key);
    if (id == PairIndex::c_None) {
        Pair pair;
        pair.slotA = slotA;
        pair.slotB = slotB;
        pair.serialA = a.serial;
        pair.serialB = b.serial;
        pair.kind = kind;
        pair.contact = contact;
        pair.seenStep = step_;
        id = AddPair(pair);
        QueueEvent(pair, true);
    } else {
        Pair& pair = pairs_[id];
        if (pair.kind != kind) {
            // a trigger turned solid or back: the old contact ends and the new one begins
            QueueEvent(pair, false);
            pair.kind = kind;
            pair.contact = contact;
            QueueEvent(pair, true);
        }
        pair.contact = contact;
        pair.seenStep = step_;
    }
    // every pair with a changed collider is tested here once a step, and only such pairs can
    // need a push: a pushed body has moved by the next step
    if (kind == PairKind::Solid && contact.penetration > 0.0f) contacts_.emplace_back(key, id);
}

void PhysicsWorld::QueueEvent(const Pair& pair, bool enter) {
    ContactEvent event;
    if (pair.kind == PairKind::Trigger) {
        event = enter ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit;
    } else {
        event = enter ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit;
    }
    dispatch_.Add(event, pair.slotA, pair.serialA, pair.slotB, pair.serialB, pair.contact);
}

Collider* PhysicsWorld::LiveCollider(uint32_t slot, uint32_t serial) const {
    if (slot >= states_.size() || states_[slot].serial != serial) return nullptr;
    Collider* collider = proxies_[slot].collider;
    if (!collider || collider->IsDestroyed() || collider->GetGameObject().IsDestroyed() ||
        !collider->IsActiveAndEnabled())
        return nullptr;
    return collider;
}

Rigidbody* PhysicsWorld::DynamicBody(uint32_t slot) const {
    const ProxyState& state = states_[slot];
    if (state.bodySerial == 0 || state.kinematic) return nullptr;
    return proxies_[slot].body;  // synced this step, and no game code has run since
}

void PhysicsWorld::Push(Rigidbody& body, vec3 shift) {
    body.stepDisplacement_ += shift;
    if (!body.displaced_) {
        body.displaced_ = true;
        pushed_.push_back(&body);
    }
}

void PhysicsWorld::Resolve() {
    if (contacts_.empty()) return;
    pushed_.clear();
    for (int iteration = 0; iteration < c_SolverIterations; ++iteration) {
        bool moved = false;
        for (const auto& [key, id] : contacts_) {
            const Pair* pair = &pairs_[id];
            Rigidbody* a = DynamicBody(pair->slotA);
            Rigidbody* b = DynamicBody(pair->slotB);
            float inverseA = a ? 1.0f / a->mass_ : 0.0f;
            float inverseB = b ? 1.0f / b->mass_ : 0.0f;
            float inverseSum = inverseA + inverseB;
            if (inverseSum <= 0.0f) continue;
            const vec3 n = pair->contact.normal;
            // what earlier pushes of this step already did along this normal
            vec3 relativeShift = (a ? a->stepDisplacement_ : vec3(0.0f)) - (b ? b->stepDisplacement_ : vec3(0.0f));
            float depth = pair->contact.penetration - glm::dot(relativeShift, n);
            if (depth > 1e-6f) {
                float share = depth / inverseSum;
                if (a) Push(*a, n * (share * inverseA));
                if (b) Push(*b, n * (-share * inverseB));
                moved = true;
            }
            // the part of the velocity that drives them into each other goes
            vec3 relativeVelocity = (a ? a->velocity_ : vec3(0.0f)) - (b ? b->velocity_ : vec3(0.0f));
            float approach = glm::dot(relativeVelocity, n);
            if (approach < 0.0f) {
                float impulse = -approach / inverseSum;
                if (a) a->velocity_ += n * (impulse * inverseA);
                if (b) b->velocity_ -= n * (impulse * inverseB);
            }
        }
        if (!moved) break;
    }
    for (Rigidbody* body : pushed_) {
        Transform& transform = body->GetTransform();
        transform.SetPosition(transform.Position() + body->stepDisplacement_);
        body->stepDisplacement_ = vec3(0.0f);
        body->displaced_ = false;
    }
    pushed_.clear();
}

// ---- queries ----------------------------------------------------------------------------------

template <class F>
void PhysicsWorld::ForEachRayCell(vec3 origin, vec3 direction, float& maxDistance, F&& visitCell) const {
    const CellRange& used = grid_.Used();
    if (used.IsEmpty()) return;
    const float size = grid_.CellSize();
    const float lo[2] = {used.minX * size, used.minZ * size};
    const float hi[2] = {(used.maxX + 1) * size, (used.maxZ + 1) * size};
    const float o[2] = {origin.x, origin.z};
    const float d[2] = {direction.x, direction.z};
    constexpr float c_Flat = 1e-9f;

    // the stretch of the ray over the used part of the grid
    float tStart = 0.0f;
    float tEnd = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < c_Flat) {
            if (o[i] < lo[i] || o[i] > hi[i]) return;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        tStart = std::max(tStart, std::min(t1, t2));
        tEnd = std::min(tEnd, std::max(t1, t2));
    }
    if (tStart > tEnd || tStart > maxDistance) return;

    const int first[2] = {used.minX, used.minZ};
    const int last[2] = {used.maxX, used.maxZ};
    int cell[2], step[2];
    float tNext[2], tDelta[2];
    for (int i = 0; i < 2; ++i) {
        float at = o[i] + d[i] * tStart;
        cell[i] = std::clamp(grid_.CellOf(at), first[i], last[i]);
        if (std::abs(d[i]) < c_Flat) {
            step[i] = 0;
            tNext[i] = tDelta[i] = std::numeric_limits<float>::infinity();
        } else {
            step[i] = d[i] > 0.0f ? 1 : -1;
            float boundary = (cell[i] + (step[i] > 0 ? 1 : 0)) * size;
            tNext[i] = (boundary - o[i]) / d[i];
            tDelta[i] = size / std::abs(d[i]);
        }
    }
    int64_t budget = int64_t(last[0] - first[0] + 1) + int64_t(last[1] - first[1] + 1) + 2;
    float tCell = tStart;
    while (budget-- > 0) {
        if (tCell > maxDistance) return;  // nothing nearer can lie in cells further on
        visitCell(cell[0], cell[1]);
        int axis = tNext[0] < tNext[1] ? 0 : 1;
        if (!std::isfinite(tNext[axis])) return;
        tCell = tNext[axis];
        if (tCell > tEnd) return;
        cell[axis] += step[axis];
        tNext[axis] += tDelta[axis];
        if (cell[axis] < first[axis] || cell[axis] > last[axis]) return;
    }
}

bool PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                           bool hitTriggers) {
    if (!math::IsFinite(origin) || !math::IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("Raycast refused: origin, direction and distance must be numbers");
        return false;
    }
    float length = glm::length(direction);
    if (length < 1e-9f) {
        Log::Error("Raycast refused: the direction is zero");
        return false;
    }
    if (maxDistance < 0.0f) return false;
    const vec3 dir = direction / length;

    float best = maxDistance;
    uint32_t bestSlot = c_NoSlot;
    vec3 bestNormal{0.0f};
    const uint32_t stamp = ++queryStamp_;
    auto test = [&](uint32_t slot) {
        ProxyState& state = states_[slot];
        if (state.queryStamp == stamp) return;
        state.queryStamp = stamp;
        if (!state.hasShape || !Physics::MaskContains(layerMask, state.layer)) return;
        if (state.trigger && !hitTriggers) return;
        const Proxy& p = proxies_[slot];
        if (p.collider->IsDestroyed() || p.object->IsDestroyed()) return;
        float distance;
        vec3 normal;
        if (!Narrowphase::Raycast(p.shape, origin, dir, best, distance, normal)) return;
        if (bestSlot != c_NoSlot &&
            (distance > best || (distance == best && state.serial > states_[bestSlot].serial)))
            return;
        best = distance;
        bestSlot = slot;
        bestNormal = normal;
    };
    for (uint32_t slot : largeSlots_) test(slot);
    ForEachRayCell(origin, dir, best, [&](int x, int z) {
        if (const std::vector<SpatialGrid::Entry>* entries = grid_.Cell(x, z))
            for (const SpatialGrid::Entry& entry : *entries) test(entry.id);
    });
    if (bestSlot == c_NoSlot) return false;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    hit.collider = proxies_[bestSlot].collider;
    return true;
}

}  // namespace engine
