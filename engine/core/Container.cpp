/*
 * Offers the container to an object's own components first, then recurses through its transform's
 * children.
 */
#include "engine/core/Container.h"

#include "engine/core/GameObject.h"

namespace engine {

void Container::InjectInto(GameObject& root) {
    for (const auto& component : root.Components()) component->Inject(*this);
    for (Transform* child : root.GetTransform().Children()) InjectInto(child->GetGameObject());
}

}  // namespace engine
