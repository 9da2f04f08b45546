#pragma once

#include "engine/core/Component.h"

namespace engine {
class Container;
}

namespace game {

class TemplateByPathFactory;
class TemplateFactory;

// Binds the two template factories of the scene. The factories are components on this object
// (added here when the scene does not carry them already). Run it while the scene is being built,
// before the build ends, so every component of the scene receives them.
class SpawnInstaller : public engine::Component {
public:
    void InstallBindings(engine::Container& container);
    // Into the container of the scene this installer lives in.
    void InstallBindings();

    TemplateByPathFactory* ByPathFactory() const;
    TemplateFactory* Factory() const;
};

}  // namespace game
