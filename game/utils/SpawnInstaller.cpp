/*
 * Provides the scene with two factories, one creating objects from a path and one from a template
 * object. Each is found on this object or added to it, given a creator tied to the object's scene,
 * and bound in the container. Running it again reuses the components and gives them new creators.
 */
#include "game/utils/SpawnInstaller.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/utils/TemplateFactory.h"

namespace game {

void SpawnInstaller::InstallBindings(engine::Container& container) {
    engine::GameObject& object = GetGameObject();
    engine::Scene& scene = object.GetScene();

    TemplateByPathFactory* byPath = object.GetComponent<TemplateByPathFactory>();
    if (!byPath) byPath = &object.AddComponent<TemplateByPathFactory>();
    // The lambda holds its own creator, so it stays usable after this method returns; Create must
    // stay const to be callable from it.
    byPath->SetCreator([creator = CustomTemplateByPathFactory(scene)](std::string_view path, engine::Transform* parent) {
        return creator.Create(path, parent);
    });
    container.Bind<TemplateByPathFactory>(byPath);

    TemplateFactory* factory = object.GetComponent<TemplateFactory>();
    if (!factory) factory = &object.AddComponent<TemplateFactory>();
    factory->SetCreator([creator = CustomTemplateFactory(scene)](const engine::GameObject* templateObject,
                                                                 engine::Transform* parent) {
        return creator.Create(templateObject, parent);
    });
    container.Bind<TemplateFactory>(factory);
}

void SpawnInstaller::InstallBindings() { InstallBindings(GetScene().GetContainer()); }

TemplateByPathFactory* SpawnInstaller::ByPathFactory() const { return GetComponent<TemplateByPathFactory>(); }

TemplateFactory* SpawnInstaller::Factory() const { return GetComponent<TemplateFactory>(); }

}  // namespace game
