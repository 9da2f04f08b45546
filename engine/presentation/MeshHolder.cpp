/*
 * Calls Renderer::LinkHolder with the owning object whenever the component is enabled or disabled.
 */
#include "engine/presentation/MeshHolder.h"

#include "engine/presentation/Renderer.h"

namespace engine {

void MeshHolder::OnEnable() { Renderer::LinkHolder(GetGameObject()); }

void MeshHolder::OnDisable() { Renderer::LinkHolder(GetGameObject()); }

}  // namespace engine
