/*
 * Creates copies of template objects in one fixed scene. The two custom creators do the work, from
 * a given template or from one loaded by path, while the two factory components only forward to
 * the creator set on them, so their callers need not know the scene. Failures such as a null
 * template or an unset creator give a null result, which callers must check for.
 */
#include "game/utils/TemplateFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

using engine::GameObject;

// Keeps a plain pointer, so the creator must not be used once the scene is gone.
CustomTemplateFactory::CustomTemplateFactory(engine::Scene& scene) : scene_(&scene) {}

engine::Container& CustomTemplateFactory::GetContainer() const { return scene_->GetContainer(); }

GameObject* CustomTemplateFactory::Create(const GameObject* templateObject, engine::Transform* parent) const {
    if (!templateObject || templateObject->IsDestroyed()) {
        engine::Log::Error("Prefab is null, can't instantiate");
        return nullptr;
    }
    // instantiating into the scene injects the scene's container into every component of the copy
    return engine::Engine::Get().GetResources().Instantiate(*templateObject, *scene_, parent);
}

CustomTemplateByPathFactory::CustomTemplateByPathFactory(engine::Scene& scene) : scene_(&scene) {}

engine::Container& CustomTemplateByPathFactory::GetContainer() const { return scene_->GetContainer(); }

GameObject* CustomTemplateByPathFactory::Create(std::string_view path, engine::Transform* parent) const {
    engine::Resources& resources = engine::Engine::Get().GetResources();
    GameObject* templateObject = resources.Load(path);  // a missing path is logged by the loader
    if (!templateObject) return nullptr;
    return resources.Instantiate(*templateObject, *scene_, parent);
}

GameObject* TemplateFactory::Create(const GameObject* templateObject, engine::Transform* parent) const {
    if (!creator_) {
        // A null template is logged as "nothing", so that building the message does not
        // dereference it.
        engine::Log::Error("[TemplateFactory] {} has no creator bound; can't instantiate {}", GetGameObject().Name(),
                           templateObject ? templateObject->Name() : std::string("nothing"));
        return nullptr;
    }
    return creator_(templateObject, parent);
}

GameObject* TemplateByPathFactory::Create(std::string_view path, engine::Transform* parent) const {
    if (!creator_) {
        engine::Log::Error("[TemplateByPathFactory] {} has no creator bound; can't instantiate {}",
                           GetGameObject().Name(), path);
        return nullptr;
    }
    return creator_(path, parent);
}

}  // namespace game
