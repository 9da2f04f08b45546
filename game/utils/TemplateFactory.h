#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Container;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// Makes a copy of a template in the scene and has the scene's container hand every component of
// the copy its references before the copy's first frame.
class CustomTemplateFactory {
public:
    explicit CustomTemplateFactory(engine::Scene& scene);

    // The copy, or nullptr (with an error line) when there is nothing to copy.
    engine::GameObject* Create(const engine::GameObject* templateObject, engine::Transform* parent = nullptr) const;

    engine::Container& GetContainer() const;
    engine::Scene& GetScene() const { return *scene_; }

private:
    engine::Scene* scene_;
};

// Loads the template at a resource path and makes a copy of it as CustomTemplateFactory does.
class CustomTemplateByPathFactory {
public:
    explicit CustomTemplateByPathFactory(engine::Scene& scene);

    engine::GameObject* Create(std::string_view path, engine::Transform* parent = nullptr) const;

    engine::Container& GetContainer() const;
    engine::Scene& GetScene() const { return *scene_; }

private:
    engine::Scene* scene_;
};

// The scene's factory from a template object to a new scene object; Create forwards to the
// creator bound to it (SpawnInstaller binds a CustomTemplateFactory).
class TemplateFactory : public engine::Component {
public:
    using Creator = std::function<engine::GameObject*(const engine::GameObject* templateObject, engine::Transform* parent)>;

    void SetCreator(Creator creator) { creator_ = std::move(creator); }
    bool HasCreator() const { return static_cast<bool>(creator_); }

    engine::GameObject* Create(const engine::GameObject* templateObject, engine::Transform* parent = nullptr) const;

private:
    Creator creator_;
};

// The scene's factory from a resource path to a new scene object; Create forwards to the creator
// bound to it (SpawnInstaller binds a CustomTemplateByPathFactory).
class TemplateByPathFactory : public engine::Component {
public:
    using Creator = std::function<engine::GameObject*(std::string_view path, engine::Transform* parent)>;

    void SetCreator(Creator creator) { creator_ = std::move(creator); }
    bool HasCreator() const { return static_cast<bool>(creator_); }

    engine::GameObject* Create(std::string_view path, engine::Transform* parent = nullptr) const;

private:
    Creator creator_;
};

}  // namespace game
