#pragma once

#include <memory>

#include "content/ContentData.h"

namespace engine {
class Resources;
}

namespace content {

// The templates of the water weapons after the hose: the frost bombs and their pools, the fairies
// and their strikes, the shield's burst, the revive's blast, and their particles.
void RegisterWaterWeaponTemplates(engine::Resources& resources, std::shared_ptr<const ContentData> data);

}  // namespace content
