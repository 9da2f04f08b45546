#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/AnimationCurve.h"
#include "engine/presentation/DrawRegistry.h"
#include "engine/presentation/ParticleStore.h"

namespace engine {

class Random;

// A small particle simulation: particles are born at the emitter (by rate over time, bursts or
// Emit), fly with their start speed under scaled gravity, and die when their lifetime is over.
// The front end draws Particles() as camera-facing quads (LookOf: size and colour; blend mode,
// texture).
//
// The system advances each frame by the frame's duration while its object is active and it is
// enabled; live particles keep ageing after Stop, so they fade out naturally. Deactivating the
// object clears every particle; activating it plays again when PlayOnAwake is set. While enabled
// on an active object it is listed in the scene's DrawRegistry. Its particles live in a block of
// the scene's ParticleStore while it has any.
class ParticleSystem : public Behaviour {
public:
    // A value drawn uniformly between two constants each time a particle is born. The whole pair
    // is read and written at once, so a caller can record it and scale it later.
    struct MinMax {
        float constantMin = 0.0f;
        float constantMax = 0.0f;
        MinMax() = default;
        MinMax(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: a constant is a MinMax
        MinMax(float min, float max) : constantMin(min), constantMax(max) {}
        float Sample(Random& random) const;
        MinMax Scaled(float factor) const { return {constantMin * factor, constantMax * factor}; }
        bool operator==(const MinMax&) const = default;
    };

    // `count` particles at `time` seconds into each run (each cycle when looping).
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };

    // Its position is in the simulation space (see WorldPosition).
    using Particle = ParticleStore::Particle;

    // What a particle shows at its age: its size after SizeOverLifetime, its colour after
    // AlphaOverLifetime.
    struct Look {
        float size = 1.0f;
        vec4 color{1.0f};
    };

    enum class BlendMode { Alpha, Additive };
    // Local: particles move with the object (an effect attached to a running character);
    // World: once born they stay where they are in the world.
    enum class SimulationSpace { Local, World };
    // Where particles are born and which way they fly: Point (along the object's forward),
    // Sphere (anywhere in a ball, outwards), Cone (from a disc, spreading by the cone angle
    // around the forward).
    enum class Shape { Point, Sphere, Cone };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    ParticleSystem() = default;
    ~ParticleSystem() override;

    // Starts a run from its beginning (does nothing while the run is still emitting). Only an
    // active, enabled system plays. withChildren: also every particle system below this object.
    void Play(bool withChildren = true);
    // Ends the run: no more particles are born; the live ones finish their lives unless cleared.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle at once.
    void Clear(bool withChildren = true);
    // Adds `count` particles now, playing or not (nothing while the object is inactive).
    void Emit(int count);

    // True from Play until Stop, or until a run that does not loop has passed its duration and
    // its last particle has died.
    bool IsPlaying() const { return playing_; }
    // True while the run still gives birth to particles.
    bool IsEmitting() const { return emitting_; }
    // Playing or with live particles (here and, with withChildren, below).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(count_); }
    // The live particles, oldest first (the order they are drawn in); good until the next birth
    // or frame.
    std::span<const Particle> Particles() const {
        return count_ ? std::span<const Particle>(store_->Particles(begin_), count_) : std::span<const Particle>();
    }
    // How the particle at `index` of Particles() looks now.
    Look LookOf(size_t index) const;
    vec3 WorldPosition(const Particle& particle) const;
    // Seconds into the current run (cycle).
    float RunTime() const { return time_; }

    // Advances the simulation by `dt` seconds; the engine calls it once per frame.
    void Simulate(float dt);

    // Settings (what an effect author sets).
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    MinMax StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(MinMax seconds) { startLifetime_ = seconds; }
    MinMax StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(MinMax speed) { startSpeed_ = speed; }
    MinMax StartSize() const { return startSize_; }
    void SetStartSize(MinMax size) { startSize_ = size; }
    vec4 StartColor() const { return startColor_; }
    void SetStartColor(vec4 color) { startColor_ = color; }
    // Multiplies the world's gravity (9.81 down); 0 floats, 1 falls like a stone.
    float GravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
    // Particles born per second while emitting.
    float EmissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    const std::vector<Burst>& Bursts() const { return bursts_; }
    void SetBursts(std::vector<Burst> bursts);
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count < 0 ? 0 : count; }
    // The most particles the emission and bursts keep alive at once (capped by MaxParticles): the
    // room taken at the first birth, so that steady emission never has to grow its storage.
    int PeakParticles() const;
    Shape EmitShape() const { return shape_; }
    void SetShape(Shape shape, float radius = 1.0f, float angleDegrees = 25.0f);
    float ShapeRadius() const { return shapeRadius_; }
    float ShapeAngle() const { return shapeAngle_; }
    SimulationSpace Space() const { return space_; }
    void SetSpace(SimulationSpace space) { space_ = space; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    // The picture each particle shows; empty: a soft round dot.
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    // Optional factors over normalised age (0 birth, 1 death).
    const std::optional<AnimationCurve>& SizeOverLifetime() const { return sizeOverLifetime_; }
    void SetSizeOverLifetime(std::optional<AnimationCurve> curve) { sizeOverLifetime_ = std::move(curve); }
    const std::optional<AnimationCurve>& AlphaOverLifetime() const { return alphaOverLifetime_; }
    void SetAlphaOverLifetime(std::optional<AnimationCurve> curve) { alphaOverLifetime_ = std::move(curve); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class DrawRegistry;
    friend class ParticleStore;

    std::vector<ParticleSystem*> SelfAndChildren(bool withChildren) const;
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void SpawnParticles(int count);
    void AgeParticles(float dt);
    void ClearParticles();
    void AdvanceEmission(float dt);

    using Birth = ParticleStore::Birth;

    // What every frame reads, together just after the behaviour's own fields.
    ParticleStore* store_ = nullptr;  // from the first birth on
    uint32_t begin_ = 0;              // the block in the store: where it begins, how many live, its room
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    // when the block was last aged, for the store's layout (one that wraps round only lays a
    // block out of its place once)
    uint32_t agedSerial_ = 0;
    float gravityModifier_ = 0.0f;
    SimulationSpace space_ = SimulationSpace::Local;
    bool playing_ = false;
    bool emitting_ = false;
    bool looping_ = true;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    float emissionRate_ = 10.0f;
    float duration_ = 5.0f;
    MinMax startSize_{1.0f};  // here because effects that grow and shrink set it with the rate
    std::vector<Burst> bursts_;

    // What births and deaths read.
    std::vector<bool> burstFired_;
    bool playOnAwake_ = true;
    MinMax startLifetime_{5.0f};
    MinMax startSpeed_{5.0f};
    vec4 startColor_{1.0f};
    int maxParticles_ = 1000;
    Shape shape_ = Shape::Cone;
    float shapeRadius_ = 1.0f;
    float shapeAngle_ = 25.0f;

    // settings read when drawn
    BlendMode blend_ = BlendMode::Alpha;
    std::string texture_;
    std::optional<AnimationCurve> sizeOverLifetime_;
    std::optional<AnimationCurve> alphaOverLifetime_;

    uint32_t holderIndex_ = 0;  // the store's place for the block, while it holds one

    DrawRegistry* drawRegistry_ = nullptr;
    size_t drawSlot_ = DrawRegistry::c_NotListed;
};

inline void ParticleStore::NoteAged(ParticleSystem& system, uint32_t begin) {
    if (begin < lastAgedBegin_) ++outOfStep_;
    lastAgedBegin_ = begin;
    ++agedBlocks_;
    system.agedSerial_ = ++agedSerial_;
}

}  // namespace engine
