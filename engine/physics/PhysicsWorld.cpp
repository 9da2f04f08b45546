#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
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

bool IsLayer(int layer) { return layer >= 0 && layer < Physics::c_LayerCount; }

// The layer's bit in a mask; none for a layer outside 0..31, which meets nothing.
uint32_t LayerBit(int layer) { return IsLayer(layer) ? uint32_t{1} << layer : 0; }


// Walks over bodies, which lie all over memory, ask for the records a few bodies ahead: the body
// (two lines) first, then, once its record is on its way, the first line of its transform.
void PrefetchBodyAhead(const std::vector<Rigidbody*>& bodies, size_t i) {
    constexpr size_t c_BodyAhead = 8;
    constexpr size_t c_TransformAhead = 4;
    if (i + c_BodyAhead < bodies.size()) {
        const char* body = reinterpret_cast<const char*>(bodies[i + c_BodyAhead]);
        __builtin_prefetch(body);
        __builtin_prefetch(body + 64);
    }
    if (i + c_TransformAhead < bodies.size())
        __builtin_prefetch(&bodies[i + c_TransformAhead]->GetGameObject().GetTransform(), 1);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) { RefreshLayerMatrix(); }

PhysicsWorld::~PhysicsWorld() {
    // transforms still carrying colliders stop calling a world that is gone
    for (const Proxy& p : proxies_)
        if (p.collider && p.transform->WatcherId() == WatcherId()) p.transform->Unwatch();
}

void PhysicsWorld::RefreshLayerMatrix() {
    layerMatrixVersion_ = Physics::LayerMatrixVersion();
    for (int layer = 0; layer < Physics::c_LayerCount; ++layer) layerRows_[layer] = Physics::LayerCollisionMask(layer);
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Proxy::Reset() {
    std::vector<Ref<Behaviour>> keptReceivers = std::move(receivers);
    *this = Proxy{};
    receivers = std::move(keptReceivers);
    receivers.clear();
}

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
        testRecords_.emplace_back();
        nextOnObject_.push_back(c_NoSlot);
        // room for a monster's behaviours from the start: slots pass from one kind of object to
        // another, and a list grown at a first contact would allocate in play for a long while
        proxies_.back().receivers.reserve(c_ReceiverRoom);
        if (proxies_.size() > queuedSlots_.size() * 64) queuedSlots_.push_back(0);
    }
    Proxy& p = proxies_[slot];
    p.Reset();
    p.collider = &collider;
    p.transform = &collider.GetTransform();
    p.object = &collider.GetGameObject();
    ProxyState& state = states_[slot];
    state = ProxyState{};
    state.serial = ++nextSerial_;
    CopyTestRecord(slot);
    collider.proxy_ = slot;
    collider.serial_ = state.serial;
    collider.world_ = this;
    ++colliderCount_;
    ListOnObject(slot);
    p.transform->Watch(WatcherId());  // from now on its next move calls the world
    MarkDirty(slot);
    SyncProxy(slot, false);
    broadphase_.Commit(false);  // placed at once, so queries before the next step see it
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.proxy_ == Collider::c_NoProxy) return;
    RemoveProxy(collider.proxy_);
}

void PhysicsWorld::RemoveProxy(uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (!p.collider) return;
    broadphase_.Remove(slot);
    DropPairsOf(slot);  // without exit calls
    UnlistFromObject(slot);
    if (!firstSlotOnObject_.Find(KeyOf(p.object))) p.transform->Unwatch();
    queuedSlots_[slot >> 6] &= ~(uint64_t{1} << (slot & 63));
    states_[slot].hasShape = false;
    CountStaticSolid(slot);
    p.collider->proxy_ = Collider::c_NoProxy;
    p.collider->serial_ = 0;
    p.collider->world_ = nullptr;
    p.Reset();
    states_[slot] = ProxyState{};
    CopyTestRecord(slot);
    freeSlots_.push_back(slot);
    --colliderCount_;
}

void PhysicsWorld::ListOnObject(uint32_t slot) {
    const uint64_t key = KeyOf(proxies_[slot].object);
    const uint32_t* first = firstSlotOnObject_.Find(key);
    nextOnObject_[slot] = first ? *first : c_NoSlot;
    firstSlotOnObject_.Set(key, slot);
}

void PhysicsWorld::UnlistFromObject(uint32_t slot) {
    const uint64_t key = KeyOf(proxies_[slot].object);
    const uint32_t* first = firstSlotOnObject_.Find(key);
    if (!first) return;
    const uint32_t next = nextOnObject_[slot];
    if (*first == slot) {
        if (next == c_NoSlot) {
            firstSlotOnObject_.Erase(key);
        } else {
            firstSlotOnObject_.Set(key, next);
        }
        return;
    }
    for (uint32_t at = *first; at != c_NoSlot; at = nextOnObject_[at])
        if (nextOnObject_[at] == slot) {
            nextOnObject_[at] = next;
            return;
        }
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
    body.reportedFall_ = false;
    List(body);
    const uint64_t key = KeyOf(&body.GetGameObject());
    if (bodyByObject_.Find(key)) {
        Log::Warning("GameObject '{}' has more than one rigid body; its colliders follow the first",
                     body.GetGameObject().Name());
        extraBodies_.push_back(&body);
    } else {
        bodyByObject_.Set(key, &body);
    }
    MarkAttachmentsStale(body.GetTransform());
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
    const uint64_t key = KeyOf(&object);
    if (const auto found = std::find(extraBodies_.begin(), extraBodies_.end(), &body); found != extraBodies_.end()) {
        extraBodies_.erase(found);
    } else if (Rigidbody* const* holder = bodyByObject_.Find(key); holder && *holder == &body) {
        // the next body of the same object, if any, takes its colliders over
        auto next = std::find_if(extraBodies_.begin(), extraBodies_.end(),
                                 [&](const Rigidbody* other) { return &other->GetGameObject() == &object; });
        if (next == extraBodies_.end()) {
            bodyByObject_.Erase(key);
        } else {
            bodyByObject_.Set(key, *next);
            extraBodies_.erase(next);
        }
    }
    // the colliders under it let go of it before it can be deleted
    MarkAttachmentsStale(body.GetTransform());
}

void PhysicsWorld::OnBodyKindChanged(Rigidbody& body) {
    // the flag has already changed: the body still sits in the list of its old kind
    Unlist(body, body.kinematic_ ? dynamicBodies_ : kinematicBodies_);
    List(body);
    MarkAttachmentsStale(body.GetTransform());
}

void PhysicsWorld::OnColliderChanged(Collider& collider) {
    if (collider.world_ == this && collider.proxy_ < proxies_.size()) QueueSlot(collider.proxy_);
}

void PhysicsWorld::OnWatchedTransformChanged(Transform& transform) {
    const uint32_t* first = firstSlotOnObject_.Find(KeyOf(transform));
    if (!first) {
        transform.Unwatch();  // none of its colliders is in the world any more
        return;
    }
    for (uint32_t slot = *first; slot != c_NoSlot; slot = nextOnObject_[slot]) QueueSlot(slot);
}

void PhysicsWorld::QueuePendingChange(Rigidbody& body) {
    if (body.pendingQueued_) return;
    body.pendingQueued_ = true;
    pendingKinematic_.push_back(&body);
}

void PhysicsWorld::MarkAttachmentsStale(const Transform& root) {
    if (const uint32_t* first = firstSlotOnObject_.Find(KeyOf(root)))
        for (uint32_t slot = *first; slot != c_NoSlot; slot = nextOnObject_[slot]) {
            proxies_[slot].attachmentStale = true;
            QueueSlot(slot);
        }
    for (const Transform* child : root.Children()) MarkAttachmentsStale(*child);
}

Rigidbody* PhysicsWorld::FindBody(const Transform& transform) const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (Rigidbody* const* body = bodyByObject_.Find(KeyOf(*t))) return *body;
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    if (collider.world_ != this || collider.proxy_ >= proxies_.size()) return nullptr;
    return BodyOfSlot(collider.proxy_);
}

Rigidbody* PhysicsWorld::BodyOfSlot(uint32_t slot) const {
    const Proxy& p = proxies_[slot];
    // what the last step found holds unless a body came or went above it since, or it moved to
    // another parent
    const bool moved = p.transform->Version() != p.transformVersion;
    if (p.attachmentStale || (moved && !p.bodyOnOwnObject)) return FindBody(*p.transform);
    return p.body;
}

const std::vector<Ref<Behaviour>>& PhysicsWorld::ReceiversOf(uint32_t slot) {
    Proxy& p = proxies_[slot];
    const auto& components = p.object->Components();
    // components are only ever added at the end or taken out, so the count and the last one
    // tell whether the list is still the same
    const bool same = p.receiversKnown && components.size() == p.receiversComponentCount &&
                      (components.empty() || p.receiversLastComponent == components.back().get());
    if (!same) {
        p.receivers.clear();
        for (const auto& component : components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) p.receivers.emplace_back(behaviour);
        p.receiversComponentCount = components.size();
        p.receiversLastComponent = components.empty() ? nullptr : components.back().get();
        p.receiversKnown = true;
        p.hearingVersion = ~uint64_t{0};
    }
    return p.receivers;
}

bool PhysicsWorld::MayHear(uint32_t slot, uint8_t eventIndex, int otherLayer) {
    if (otherLayer < 0 || otherLayer >= Physics::c_LayerCount) return true;
    const std::vector<Ref<Behaviour>>& receivers = ReceiversOf(slot);
    Proxy& p = proxies_[slot];
    if (p.hearingVersion != Behaviour::HearingVersion()) {
        // enabled or not: one that is off now may be switched on by an earlier call
        for (uint32_t& layers : p.hearing) layers = 0;
        for (const Ref<Behaviour>& ref : receivers) {
            const Behaviour* behaviour = ref.Get();
            if (!behaviour) continue;
            for (uint8_t kind = 0; kind < 4; ++kind) p.hearing[kind] |= behaviour->HeardLayers(kind);
        }
        p.hearingVersion = Behaviour::HearingVersion();
    }
    return (p.hearing[eventIndex] >> otherLayer) & 1u;
}

void PhysicsWorld::SetCellSize(float cellSize) {
    if (!std::isfinite(cellSize) || cellSize <= 0.0f) {
        Log::Error("Physics cell size {} must be a positive number; kept {}", cellSize, broadphase_.CellSize());
        return;
    }
    broadphase_.SetCellSize(cellSize);
    for (uint32_t slot = 0; slot < proxies_.size(); ++slot)
        if (proxies_[slot].collider) MarkDirty(slot);
    broadphase_.Commit(false);
}

// ---- keeping proxies up to date ---------------------------------------------------------------

void PhysicsWorld::MarkDirty(uint32_t slot) {
    ProxyState& state = states_[slot];
    if (IsDirty(state)) return;
    state.dirtyMark = dirtyMark_;
    dirtySlots_.push_back(slot);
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
        broadphase_.Remove(slot);
        return;
    }
    state.hasShape = true;
    state.bounds = p.shape.WorldBounds().Expanded(c_ContactOffset);
    state.sphere = p.shape.kind == ShapeKind::Sphere;
    state.center = p.shape.center;
    state.radius = p.shape.radius;
}

void PhysicsWorld::SyncProxy(uint32_t slot, bool forceDirty) {
    Proxy& p = proxies_[slot];
    ProxyState& state = states_[slot];
    Collider& collider = *p.collider;
    p.transform->ClearWatchCall();  // every collider on its object is looked at in this pass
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
    if (!changed) return;
    CopyTestRecord(slot);
    CountStaticSolid(slot);
    MarkDirty(slot);
    // a changed collider moves in the broad phase, so that it is among the ones tested this step
    if (state.hasShape) broadphase_.Set(slot, state.bounds, LayerBit(state.layer));
}

void PhysicsWorld::CopyTestRecord(uint32_t slot) {
    const ProxyState& state = states_[slot];
    TestRecord& record = testRecords_[slot];
    record.center = state.center;
    record.radius = state.radius;
    record.serial = state.serial;
    record.bodySerial = state.bodySerial;
    record.layer = static_cast<int8_t>(IsLayer(state.layer) ? state.layer : -1);
    record.sphere = state.sphere;
    record.trigger = state.trigger;
    record.kinematic = state.kinematic;
}

void PhysicsWorld::Sync() {
    const bool layerMatrixChanged = Physics::LayerMatrixVersion() != layerMatrixVersion_;
    syncSlots_.clear();
    if (layerMatrixChanged) {
        // what meets what changed: every collider is tested again
        RefreshLayerMatrix();
        for (uint32_t slot = 0; slot < proxies_.size(); ++slot)
            if (proxies_[slot].collider) syncSlots_.push_back(slot);
    } else {
        // in ascending slot order, as a pass over all of them would meet them
        for (size_t word = 0; word < queuedSlots_.size(); ++word)
            for (uint64_t bits = queuedSlots_[word]; bits; bits &= bits - 1) {
                const uint32_t slot = static_cast<uint32_t>(word * 64 + std::countr_zero(bits));
                if (proxies_[slot].collider) syncSlots_.push_back(slot);
            }
    }
    std::fill(queuedSlots_.begin(), queuedSlots_.end(), 0);
    const size_t count = syncSlots_.size();
    for (size_t i = 0; i < count; ++i) {
        // the objects behind the proxies lie all over memory: ask for them a few slots ahead
        constexpr size_t c_Ahead = 8;
        if (i + c_Ahead < count) {
            const uint32_t aheadSlot = syncSlots_[i + c_Ahead];
            const Proxy& ahead = proxies_[aheadSlot];
            if (ahead.collider) {
                // its world shape and its state are written when it moved
                __builtin_prefetch(&ahead.shape, 1);
                __builtin_prefetch(&states_[aheadSlot], 1);
                __builtin_prefetch(ahead.collider);
                __builtin_prefetch(ahead.object);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 128);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 192);
            }
        }
        const uint32_t slot = syncSlots_[i];
        if (proxies_[slot].collider) SyncProxy(slot, layerMatrixChanged);
    }
}

void PhysicsWorld::SyncTransforms() {
    Sync();
    broadphase_.Commit(false);
}

uint64_t PhysicsWorld::KeyOf(const GameObject* object) { return KeyOf(object->GetTransform()); }

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) {
        Log::Error("Physics step of {} s refused: the step must be a finite number of 0 or more", dt);
        dt = 0.0f;
    }
    ++step_;
    ++counts_.steps;
    Integrate(dt);
    Sync();
    broadphase_.Commit(true);
    FindPairs();
    Resolve();
    ReportFalls();
    ++dirtyMark_;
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
    for (size_t i = 0; i < dynamicBodies_.size(); ++i) {
        PrefetchBodyAhead(dynamicBodies_, i);
        Rigidbody* body = dynamicBodies_[i];
        body->velocity_ += body->pendingChange_;
        body->pendingChange_ = vec3(0.0f);
        if (body->useGravity_) body->velocity_ += gravity_ * dt;
        if (body->frozen_) body->velocity_ *= body->freeAxes_;
        if (body->velocity_ == vec3(0.0f) || dt == 0.0f) continue;
        Transform& transform = body->GetTransform();
        transform.SetPosition(transform.Position() + body->velocity_ * dt);
    }
}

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
    LinkPair(id, pair.slotA);
    LinkPair(id, pair.slotB);
    return id;
}

void PhysicsWorld::LinkPair(uint32_t id, uint32_t slot) {
    const uint32_t first = proxies_[slot].firstPair;
    NextPair(id, slot) = first;
    PreviousPair(id, slot) = c_NoSlot;
    if (first != c_NoSlot) PreviousPair(first, slot) = id;
    proxies_[slot].firstPair = id;
}

void PhysicsWorld::UnlinkPair(uint32_t id, uint32_t slot) {
    const uint32_t previous = PreviousPair(id, slot);
    const uint32_t next = NextPair(id, slot);
    if (previous != c_NoSlot) {
        NextPair(previous, slot) = next;
    } else {
        proxies_[slot].firstPair = next;
    }
    if (next != c_NoSlot) PreviousPair(next, slot) = previous;
}

void PhysicsWorld::ErasePair(uint32_t id) {
    const Pair& pair = pairs_[id];
    UnlinkPair(id, pair.slotA);
    UnlinkPair(id, pair.slotB);
    pairIndex_.Erase(KeyOf(pair));
    pairs_[id].kind = PairKind::None;
    freePairIds_.push_back(id);
}

void PhysicsWorld::DropPairsOf(uint32_t slot) {
    while (proxies_[slot].firstPair != c_NoSlot) ErasePair(proxies_[slot].firstPair);
}

void PhysicsWorld::EndUnseenPairsOf(uint32_t slot) {
    for (uint32_t id = proxies_[slot].firstPair; id != c_NoSlot;) {
        const uint32_t next = NextPair(id, slot);
        if (pairs_[id].seenStep != step_) {
            QueueEvent(pairs_[id], false);
            ErasePair(id);
        }
        id = next;
    }
}

void PhysicsWorld::FindPairs() {
    contacts_.clear();
    // the records of a step's changed colliders lie all over memory: ask for them a few ahead
    constexpr size_t c_Ahead = 4;
    const size_t count = dirtySlots_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + c_Ahead < count) PrefetchSlot(dirtySlots_[i + c_Ahead]);
        QueryProxy(dirtySlots_[i]);
    }
    // only changed colliders can have lost a pair: those of two unchanged ones stand as they were
    for (size_t i = 0; i < count; ++i) {
        if (i + c_Ahead < count) __builtin_prefetch(&proxies_[dirtySlots_[i + c_Ahead]]);
        const uint32_t slot = dirtySlots_[i];
        if (proxies_[slot].collider) EndUnseenPairsOf(slot);
    }
    std::sort(contacts_.begin(), contacts_.end());  // by key: the order the colliders joined in
}

void PhysicsWorld::QueryProxy(uint32_t slot) {
    Proxy& p = proxies_[slot];
    const ProxyState& state = states_[slot];
    if (!p.collider || !IsDirty(state) || p.queriedStep == step_) return;
    p.queriedStep = step_;
    if (!state.hasShape || !IsLayer(state.layer)) return;
    ++counts_.queried;
    // every changed collider moves in the broad phase (or is large), and every moving one has
    // changed: of two changed colliders, the one in the lower slot tests their pair
    broadphase_.Query(state.bounds, layerRows_[state.layer], [&](uint32_t other, Broadphase::Place place) {
        if (other == slot) return;
        ++counts_.neighbours;
        if (other < slot && (place == Broadphase::Place::Moving ||
                             (place == Broadphase::Place::Large && IsDirty(states_[other]))))
            return;
        TestPair(slot, other);
    });
}

PhysicsWorld::PairKind PhysicsWorld::Classify(const TestRecord& a, const TestRecord& b) const {
    if (a.bodySerial == b.bodySerial) return PairKind::None;  // two static colliders, or parts of one body
    if (a.layer < 0 || b.layer < 0) return PairKind::None;
    if (!((layerRows_[a.layer] >> b.layer) & 1u)) return PairKind::None;
    if (a.trigger || b.trigger) return PairKind::Trigger;
    bool aDynamic = a.bodySerial != 0 && !a.kinematic;
    bool bDynamic = b.bodySerial != 0 && !b.kinematic;
    return aDynamic || bDynamic ? PairKind::Solid : PairKind::None;
}

void PhysicsWorld::TestPair(uint32_t slotP, uint32_t slotQ) {
    uint32_t slotA = slotP, slotB = slotQ;
    if (testRecords_[slotA].serial > testRecords_[slotB].serial) std::swap(slotA, slotB);
    const TestRecord& a = testRecords_[slotA];
    const TestRecord& b = testRecords_[slotB];
    PairKind kind = Classify(a, b);
    if (kind == PairKind::None) return;
    ++counts_.pairTests;
    Contact contact;
    float margin = kind == PairKind::Solid ? c_ContactOffset : 0.0f;
    if (a.sphere && b.sphere) {
        if (!Narrowphase::SphereSphere(SphereOf(a), SphereOf(b), margin, contact)) return;
    } else if (!Narrowphase::Overlap(proxies_[slotA].shape, proxies_[slotB].shape, margin, contact)) {
        return;
    }

    ++counts_.touching;
    const uint64_t key = PairKey(a.serial, b.serial);
    const uint32_t* known = pairIndex_.Find(key);
    uint32_t id;
    if (!known) {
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
        id = *known;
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
    ++counts_.events;
    dispatch_.Add(event, pair.slotA, pair.serialA, pair.slotB, pair.serialB, pair.contact);
}

Collider* PhysicsWorld::LiveCollider(uint32_t slot, uint32_t serial) const {
    if (slot >= testRecords_.size() || testRecords_[slot].serial != serial) return nullptr;
    Collider* collider = proxies_[slot].collider;
    if (!collider || collider->IsDestroyed() || collider->GetGameObject().IsDestroyed() ||
        !collider->IsActiveAndEnabled())
        return nullptr;
    return collider;
}

void PhysicsWorld::PrefetchSlot(uint32_t slot) const {
    if (slot >= proxies_.size()) return;
    __builtin_prefetch(&proxies_[slot]);
    __builtin_prefetch(&states_[slot]);
    __builtin_prefetch(&testRecords_[slot]);
}

void PhysicsWorld::PrefetchOwners(uint32_t slot) const {
    if (slot >= proxies_.size() || !proxies_[slot].collider) return;
    __builtin_prefetch(proxies_[slot].collider);
    __builtin_prefetch(proxies_[slot].object);
}

void PhysicsWorld::PrefetchContactAhead(size_t i) const {
    // a contact leads to its pair, the pair to its colliders' records, those to their bodies:
    // each is asked for once the one before it has had time to arrive
    constexpr size_t c_PairAhead = 12;
    constexpr size_t c_SlotsAhead = 6;
    constexpr size_t c_BodiesAhead = 3;
    if (i + c_PairAhead < contacts_.size()) {
        const char* pair = reinterpret_cast<const char*>(&pairs_[contacts_[i + c_PairAhead].second]);
        __builtin_prefetch(pair);
        __builtin_prefetch(pair + sizeof(Pair) - 1);
    }
    if (i + c_SlotsAhead < contacts_.size()) {
        const Pair& pair = pairs_[contacts_[i + c_SlotsAhead].second];
        PrefetchSlot(pair.slotA);
        PrefetchSlot(pair.slotB);
    }
    if (i + c_BodiesAhead < contacts_.size()) {
        const Pair& pair = pairs_[contacts_[i + c_BodiesAhead].second];
        for (const uint32_t slot : {pair.slotA, pair.slotB})
            if (const char* body = reinterpret_cast<const char*>(proxies_[slot].body)) {
                __builtin_prefetch(body);
                __builtin_prefetch(body + 64);
            }
    }
}

Rigidbody* PhysicsWorld::DynamicBody(uint32_t slot) const {
    const TestRecord& record = testRecords_[slot];
    if (record.bodySerial == 0 || record.kinematic) return nullptr;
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
    // What the iterations read of each contact, gathered once into one list: contacts between two
    // moving bodies first, then those against kinematic bodies, then those against the static
    // colliders, so that in every iteration what does not move has the last word. Otherwise a
    // crowd pressing a body against a wall undoes the wall's push in each iteration and ends the
    // step with the body inside the wall.
    constraints_.clear();
    immovableConstraints_.clear();
    for (size_t i = 0; i < contacts_.size(); ++i) {
        PrefetchContactAhead(i);
        const Pair& pair = pairs_[contacts_[i].second];
        // contacts with static colliders come from the guard below, which finds them all
        if (testRecords_[pair.slotA].bodySerial == 0 || testRecords_[pair.slotB].bodySerial == 0) continue;
        Constraint c;
        if (!MakeConstraint(DynamicBody(pair.slotA), DynamicBody(pair.slotB), pair.contact, c)) continue;
        (c.a && c.b ? constraints_ : immovableConstraints_).push_back(c);
    }
    constraints_.insert(constraints_.end(), immovableConstraints_.begin(), immovableConstraints_.end());
    for (const auto& [key, id] : contacts_) {
        GuardAgainstStatic(pairs_[id].slotA);
        GuardAgainstStatic(pairs_[id].slotB);
    }

    counts_.contacts += contacts_.size();
    counts_.constraints += constraints_.size();
    for (int iteration = 0; iteration < c_SolverIterations; ++iteration) {
        ++counts_.iterations;
        bool moved = false;
        for (const Constraint& c : constraints_) {
            Rigidbody* a = c.a;
            Rigidbody* b = c.b;
            const vec3 n = c.normal;
            // what earlier pushes of this step already did along this normal
            vec3 relativeShift = (a ? a->stepDisplacement_ : vec3(0.0f)) - (b ? b->stepDisplacement_ : vec3(0.0f));
            float depth = c.penetration - glm::dot(relativeShift, n);
            if (depth > 1e-6f) {
                float share = depth / c.weightSum;
                if (a) Push(*a, c.freeA * n * (share * c.inverseA));
                if (b) Push(*b, c.freeB * n * (-share * c.inverseB));
                moved = true;
            }
            // the part of the velocity that drives them into each other goes, for a contact that
            // began inside or that this step's pushes carried inside
            if (c.penetration <= 0.0f && depth <= 0.0f) continue;
            vec3 relativeVelocity = (a ? a->velocity_ : vec3(0.0f)) - (b ? b->velocity_ : vec3(0.0f));
            float approach = glm::dot(relativeVelocity, n);
            if (approach < 0.0f) {
                float impulse = -approach / c.weightSum;
                if (a) a->velocity_ += c.freeA * n * (impulse * c.inverseA);
                if (b) b->velocity_ -= c.freeB * n * (impulse * c.inverseB);
            }
        }
        if (!moved) break;
    }
    for (size_t i = 0; i < pushed_.size(); ++i) {
        PrefetchBodyAhead(pushed_, i);
        Rigidbody* body = pushed_[i];
        Transform& transform = body->GetTransform();
        transform.SetPosition(transform.Position() + body->stepDisplacement_);
        body->stepDisplacement_ = vec3(0.0f);
        body->displaced_ = false;
    }
    pushed_.clear();
}

void PhysicsWorld::GuardAgainstStatic(uint32_t slot) {
    Proxy& p = proxies_[slot];
    const ProxyState& state = states_[slot];
    Rigidbody* body = state.bodySerial == 0 || state.kinematic ? nullptr : p.body;
    if (!body || state.trigger || !state.hasShape || !IsLayer(state.layer) || p.guardedStep == step_) return;
    p.guardedStep = step_;
    const LayerMask mask = layerRows_[state.layer] & staticSolidLayers_;
    if (!mask) return;
    // Static colliders within reach are constraints from the start, even those not touched yet,
    // so that no push of this step carries the body into or through one: a wall held back only
    // once it is entered lets a big enough shove put the body past its middle.
    broadphase_.Query(state.bounds.Expanded(c_StaticGuardDistance), mask, [&](uint32_t other, Broadphase::Place) {
        const ProxyState& wall = states_[other];
        if (wall.bodySerial != 0 || wall.trigger || !wall.hasShape) return;
        Contact contact;
        bool near;
        if (state.sphere && wall.sphere) {
            near = Narrowphase::SphereSphere(SphereOf(state), SphereOf(wall), c_StaticGuardDistance, contact);
        } else {
            near = Narrowphase::Overlap(p.shape, proxies_[other].shape, c_StaticGuardDistance, contact);
        }
        // a penetration below 0 is the gap still left
        Constraint c;
        if (near && MakeConstraint(body, nullptr, contact, c)) constraints_.push_back(c);
    });
}

bool PhysicsWorld::MakeConstraint(Rigidbody* a, Rigidbody* b, const Contact& contact, Constraint& c) {
    c.a = a;
    c.b = b;
    c.inverseA = a ? 1.0f / a->mass_ : 0.0f;
    c.inverseB = b ? 1.0f / b->mass_ : 0.0f;
    c.freeA = a ? a->freeAxes_ : vec3(0.0f);
    c.freeB = b ? b->freeAxes_ : vec3(0.0f);
    c.normal = contact.normal;
    c.penetration = contact.penetration;
    // how readily each body gives way along the normal: a frozen axis takes no part
    const vec3 n2 = c.normal * c.normal;
    const float weightA = a && a->frozen_ ? c.inverseA * glm::dot(n2, c.freeA) : c.inverseA;
    const float weightB = b && b->frozen_ ? c.inverseB * glm::dot(n2, c.freeB) : c.inverseB;
    c.weightSum = weightA + weightB;
    return c.weightSum > 1e-6f;
}

void PhysicsWorld::CountStaticSolid(uint32_t slot) {
    Proxy& p = proxies_[slot];
    const ProxyState& state = states_[slot];
    const bool counts = p.collider && state.hasShape && !state.trigger && state.bodySerial == 0 && IsLayer(state.layer);
    const int layer = counts ? state.layer : -1;
    // a static solid that changes may change how low the solid ground reaches
    if (counts || p.staticSolidLayer >= 0) lowestSolidKnown_ = false;
    if (layer == p.staticSolidLayer) return;
    if (p.staticSolidLayer >= 0 && --staticSolidCounts_[p.staticSolidLayer] == 0)
        staticSolidLayers_ &= ~LayerBit(p.staticSolidLayer);
    if (layer >= 0 && staticSolidCounts_[layer]++ == 0) staticSolidLayers_ |= LayerBit(layer);
    p.staticSolidLayer = static_cast<int8_t>(layer);
}

void PhysicsWorld::ReportFalls() {
    if (!lowestSolidKnown_) {
        lowestSolid_ = std::numeric_limits<float>::infinity();
        for (uint32_t slot = 0; slot < proxies_.size(); ++slot)
            if (proxies_[slot].staticSolidLayer >= 0) lowestSolid_ = std::min(lowestSolid_, states_[slot].bounds.min.y);
        lowestSolidKnown_ = true;
    }
    if (!std::isfinite(lowestSolid_)) return;  // nothing solid to fall past
    const float limit = lowestSolid_ - c_FallReportDepth;
    for (Rigidbody* body : dynamicBodies_) {
        if (!body->useGravity_ || body->reportedFall_) continue;
        const float height = body->GetTransform().Position().y;
        if (height >= limit) continue;
        body->reportedFall_ = true;
        Log::Warning("'{}' fell below everything solid in the scene (height {:.1f}); nothing will stop its fall",
                     body->GetGameObject().Name(), height);
    }
}

// ---- queries ----------------------------------------------------------------------------------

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

    broadphase_.Commit(false);
    float best = maxDistance;
    uint32_t bestSlot = c_NoSlot;
    vec3 bestNormal{0.0f};
    broadphase_.Raycast(origin, dir, best, layerMask, [&](uint32_t slot) {
        const ProxyState& state = states_[slot];
        if (!state.hasShape || (state.trigger && !hitTriggers)) return;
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
    });
    if (bestSlot == c_NoSlot) return false;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    hit.collider = proxies_[bestSlot].collider;
    return true;
}

size_t PhysicsWorld::OverlapSphere(vec3 center, float radius, LayerMask layerMask, std::span<Collider*> results,
                                   bool hitTriggers) {
    if (!math::IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("Sphere overlap refused: the centre must be a point and the radius a number of 0 or more");
        return 0;
    }
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return Overlap(shape, layerMask, results, hitTriggers);
}

size_t PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, quat rotation, LayerMask layerMask,
                                std::span<Collider*> results, bool hitTriggers) {
    const bool validRotation = std::isfinite(rotation.w) && math::IsFinite(vec3(rotation.x, rotation.y, rotation.z)) &&
                               glm::length(rotation) > 1e-6f;
    if (!math::IsFinite(center) || !math::IsFinite(halfExtents) || halfExtents.x < 0.0f || halfExtents.y < 0.0f ||
        halfExtents.z < 0.0f || !validRotation) {
        Log::Error("Box overlap refused: the centre must be a point, the half sizes numbers of 0 or more and the "
                   "rotation a turn");
        return 0;
    }
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.halfExtents = halfExtents;
    shape.axes = glm::mat3_cast(glm::normalize(rotation));
    return Overlap(shape, layerMask, results, hitTriggers);
}

size_t PhysicsWorld::Overlap(const WorldShape& shape, LayerMask layerMask, std::span<Collider*> results,
                             bool hitTriggers) {
    broadphase_.Commit(false);
    size_t count = 0;
    broadphase_.Query(shape.WorldBounds(), layerMask, [&](uint32_t slot, Broadphase::Place) {
        if (count == results.size()) return;
        const ProxyState& state = states_[slot];
        if (!state.hasShape || (state.trigger && !hitTriggers)) return;
        const Proxy& p = proxies_[slot];
        if (p.collider->IsDestroyed() || p.object->IsDestroyed()) return;
        Contact contact;
        if (!Narrowphase::Overlap(shape, p.shape, 0.0f, contact)) return;
        results[count++] = p.collider;
    });
    return count;
}

}  // namespace engine
