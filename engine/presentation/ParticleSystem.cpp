/*
 * Runs an emitter's particles from birth to death. Update calls Simulate, which ages the live
 * particles first and then advances emission, so those born from the rate or a burst first move on
 * the next step. Rate, bursts and Emit all give birth through SpawnParticles, which caps the count
 * and takes room from the scene's ParticleStore. The system itself keeps only the start, count and
 * capacity of its block in arrays shared with other systems.
 */
#include "engine/presentation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace engine {

namespace {
constexpr float c_Gravity = 9.81f;
constexpr float c_MinDuration = 0.05f;
}  // namespace

// The constants may come in either order: (5, 2) samples between 2 and 5. Equal constants draw no
// random number.
float ParticleSystem::MinMax::Sample(Random& random) const {
    if (constantMin == constantMax) return constantMin;
    return random.Range(std::min(constantMin, constantMax), std::max(constantMin, constantMax));
}

// The store keeps a raw pointer to each system that holds a block, and its next layout would
// follow it into a destroyed object.
ParticleSystem::~ParticleSystem() {
    if (store_) store_->Release(*this);
}

std::vector<ParticleSystem*> ParticleSystem::SelfAndChildren(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : SelfAndChildren(withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* system : SelfAndChildren(withChildren)) system->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : SelfAndChildren(withChildren)) system->ClearParticles();
}

// There is no store before the first birth. Clearing twice does no harm, as Release returns early
// when no block is held.
void ParticleSystem::ClearParticles() {
    if (store_) store_->Release(*this);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* system : SelfAndChildren(withChildren))
        if (system->playing_ || system->count_ != 0) return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    // Only emission blocks a restart: after Stop, a new run can begin while particles of the old
    // one are still alive, and they are kept.
    if (!IsActiveAndEnabled() || emitting_) return;
    playing_ = true;
    emitting_ = true;
    // Ends the rest that Update takes when idle, so that the new run is advanced.
    RestUpdate(false);
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    burstFired_.assign(bursts_.size(), false);
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) ClearParticles();
}

void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled() || count <= 0) return;
    SpawnParticles(count);
}

void ParticleSystem::SetDuration(float seconds) {
    // Written as a negation so that NaN is caught too. The minimum matters to AdvanceEmission:
    // with a duration of 0 a looping run would take steps of 0 and never use up its frame.
    if (!(seconds >= c_MinDuration)) {
        Log::Warning("[ParticleSystem] Duration {} is too short; {} s is used", seconds, c_MinDuration);
        seconds = c_MinDuration;
    }
    duration_ = seconds;
}

void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
    bursts_ = std::move(bursts);
    // All bursts count as unfired again, even in mid-run: set at 2 s, a burst timed at 1 s fires
    // on the next emission step.
    burstFired_.assign(bursts_.size(), false);
}

void ParticleSystem::SetShape(Shape shape, float radius, float angleDegrees) {
    shape_ = shape;
    shapeRadius_ = std::max(0.0f, radius);
    // The tangent used for the cone grows without bound towards 90 degrees.
    shapeAngle_ = std::clamp(angleDegrees, 0.0f, 89.0f);
}

vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return space_ == SimulationSpace::World ? particle.position : GetTransform().TransformPoint(particle.position);
}

void ParticleSystem::OnEnable() {
    DrawRegistry::Join(*this);
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
    DrawRegistry::Leave(*this);
    // PlaySelf ignores a system that is still emitting, so these flags must fall for the next
    // OnEnable to start a run.
    playing_ = false;
    emitting_ = false;
    ClearParticles();
}

void ParticleSystem::Update() {
    Simulate(Time::FrameDuration());
    // a system neither playing nor showing particles has nothing to do until it plays or emits
    if (!playing_ && count_ == 0) RestUpdate(true);
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    AgeParticles(dt);
    if (emitting_) AdvanceEmission(dt);
    // a run that does not loop is over once its last particle has gone
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

ParticleSystem::Look ParticleSystem::LookOf(size_t index) const {
    // The index must be below the live count; without live particles there is no block to read.
    const Particle& p = store_->Particles(begin_)[index];
    const Birth& birth = store_->Births(begin_)[index];
    // 0 at birth, 1 at the end of its life; one that has no lifetime lives only the frame it is
    // born in, and shows its birth
    const float t = p.lifetime > 0.0f ? std::min(p.age / p.lifetime, 1.0f) : 0.0f;
    Look look;
    look.size = sizeOverLifetime_ ? birth.startSize * sizeOverLifetime_->Evaluate(t) : birth.startSize;
    look.color = birth.startColor;
    if (alphaOverLifetime_) look.color.w = birth.startColor.w * alphaOverLifetime_->Evaluate(t);
    return look;
}

void ParticleSystem::AgeParticles(float dt) {
    if (count_ == 0) return;
    store_->NoteAged(*this, begin_);
    vec3 gravity{0.0f, -c_Gravity * gravityModifier_, 0.0f};
    // Local particles turn with the object, so world gravity is turned the opposite way to keep
    // them falling straight down in the world.
    if (space_ == SimulationSpace::Local) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    // one pass: the living move up over the dead, keeping their order
    Particle* particles = store_->Particles(begin_);
    Birth* births = store_->Births(begin_);
    const uint32_t count = count_;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        Particle& p = particles[i];
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (p.age >= p.lifetime) continue;
        // With the second of three dead, the third is copied into slot 1. Its birth record must
        // move along, or it would take on the dead one's colour and size.
        if (kept != i) {
            particles[kept] = p;
            births[kept] = births[i];
        }
        ++kept;
    }
    count_ = kept;
    // the block goes back once the last particle has died, and the next birth takes a new one
    if (kept == 0) store_->Release(*this);
}

void ParticleSystem::AdvanceEmission(float dt) {
    // a run without bursts never reads their flags
    if (!bursts_.empty() && burstFired_.size() != bursts_.size()) burstFired_.assign(bursts_.size(), false);
    float remaining = dt;
    while (remaining > 0.0f && emitting_) {
        // Steps stop at the end of a cycle: with a duration of 1 s, 0.9 s run and a frame of 0.3
        // s, the steps are 0.1 and 0.2, and bursts are rearmed in between.
        const float step = std::min(remaining, duration_ - time_);
        remaining -= step;
        time_ += step;
        emitCarry_ += emissionRate_ * step;
        if (emitCarry_ >= 1.0f) {
            // The fraction carries over: 10 per second over 0.25 s gives 2.5, so 2 are born and
            // 0.5 waits.
            const int count = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(count);
            SpawnParticles(count);
        }
        // Checked before the cycle wraps, so a burst timed exactly at the duration still fires.
        for (size_t i = 0; i < bursts_.size(); ++i) {
            if (!burstFired_[i] && bursts_[i].time <= time_) {
                burstFired_[i] = true;
                SpawnParticles(bursts_[i].count);
            }
        }
        if (time_ >= duration_) {
            if (looping_) {
                time_ = 0.0f;
                if (!bursts_.empty()) burstFired_.assign(bursts_.size(), false);
            } else {
                emitting_ = false;
            }
        }
    }
}

int ParticleSystem::PeakParticles() const {
    const float longest = std::max({startLifetime_.constantMin, startLifetime_.constantMax, 0.0f});
    // Rate 10 and lifetime 5 give 51. A burst of 20 in a looping 5 s run counts for 2 cycles,
    // making 91.
    double peak = std::ceil(static_cast<double>(std::max(emissionRate_, 0.0f)) * longest) + 1.0;
    int burstCount = 0;
    for (const Burst& burst : bursts_) burstCount += std::max(burst.count, 0);
    // bursts come back every cycle of a looping run: as many cycles as one lifetime spans
    const double cycles = looping_ && duration_ > 0.0f ? std::ceil(longest / duration_) + 1.0 : 1.0;
    peak += burstCount * cycles;
    return static_cast<int>(std::min(peak, static_cast<double>(maxParticles_)));
}

void ParticleSystem::SpawnParticles(int count) {
    // With 990 alive of 1000, a request for 50 gives 10. If the maximum was lowered below the live
    // count, nothing is born and the living stay.
    count = std::min(count, maxParticles_ - ParticleCount());
    if (count <= 0) return;
    RestUpdate(false);
    const auto needed = count_ + static_cast<uint32_t>(count);
    if (needed > capacity_) {
        // the room for the peak at the first birth; one that outgrows it takes twice as much
        const uint32_t room = capacity_ == 0 ? std::max(static_cast<uint32_t>(PeakParticles()), needed)
                                             : std::max(capacity_ * 2, needed);
        if (!store_) store_ = &GetScene().GetSystem<ParticleStore>();
        store_->Place(*this, room);
    }
    // Fetched only after Place, which changes begin_ and may swap the store's arrays.
    Particle* particles = store_->Particles(begin_);
    Birth* births = store_->Births(begin_);
    Random& random = Random::Global();
    const Transform& transform = GetTransform();
    const float tanAngle = std::tan(shapeAngle_ * math::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        vec3 position{0.0f};
        vec3 direction = math::Forward;
        switch (shape_) {
            case Shape::Point:
                break;
            case Shape::Sphere: {
                direction = random.OnUnitSphere();
                // The cube root spreads births evenly through the ball: a value of 0.125 lands at
                // half the radius, which encloses an eighth of the volume.
                position = direction * (shapeRadius_ * std::cbrt(random.Value()));
                break;
            }
            case Shape::Cone: {
                // the farther from the centre a particle is born, the more it leans outwards
                const vec2 disc = random.InsideUnitCircle();
                position = vec3(disc * shapeRadius_, 0.0f);
                // At 25 degrees, a particle born on the rim leans the full 25, one born halfway
                // out about 13.
                direction = glm::normalize(vec3(disc * tanAngle, 1.0f));
                break;
            }
        }
        Particle p;
        p.velocity = direction * startSpeed_.Sample(random);
        p.position = position;
        // The transform is applied once, at birth, so later moves of the object leave the particle
        // alone. Velocity is only rotated, which keeps its speed.
        if (space_ == SimulationSpace::World) {
            p.position = transform.TransformPoint(position);
            p.velocity = transform.Rotation() * p.velocity;
        }
        const float startSize = startSize_.Sample(random);
        p.lifetime = startLifetime_.Sample(random);
        p.age = 0.0f;
        particles[count_] = p;
        births[count_] = {startColor_, startSize};
        ++count_;
    }
}

}  // namespace engine
