/*
 * Reads close any holes first and return the live list itself, so enabling or disabling a
 * component during a walk changes what is being walked.
 */
#include "engine/presentation/DrawRegistry.h"

#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"

namespace engine {

const std::vector<Renderer*>& DrawRegistry::Renderers() const { return Compacted(renderers_); }

const std::vector<ParticleSystem*>& DrawRegistry::ParticleSystems() const { return Compacted(particleSystems_); }

const std::vector<TextLabel3D*>& DrawRegistry::Labels() const { return Compacted(labels_); }

}  // namespace engine
