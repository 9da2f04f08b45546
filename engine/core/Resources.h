#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;

// Builds the content of a template under the given root: children, components, their fields.
// The builder runs once for the template object and once more for every copy.
using TemplateBuilder = std::function<void(GameObject& root)>;

struct TemplateEntry {
    std::string path;
    TemplateBuilder builder;
    Ref<GameObject> templateObject;
};

// A picture loaded by resource path (an upgrade's icon): what a UI image shows, named as the front
// end draws it (Image::SetSprite).
struct Picture {
    std::string sprite;
};

// Templates and pictures registered by resource path. Loading a path gives the template object,
// built once and kept outside every playing scene (it never runs); instantiating builds a copy in
// a scene.
class Resources {
public:
    Resources();
    ~Resources();

    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;

    // The template object at `path`, or nullptr with the error "Resource not found: {path}".
    GameObject* Load(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        GameObject* object = Load(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // A copy of a template (or of a copy: then of its template) in `scene`, under `parent` with
    // the template's local pose. Every component gets the scene's single instances before Awake.
    // The copy is named after the template with "(Clone)" appended.
    GameObject* Instantiate(const GameObject& original, Scene& scene, Transform* parent = nullptr);

    // Runs a template's builder under an existing object of a scene that is being built (a
    // template placed inside another).
    GameObject* BuildInto(std::string_view path, Transform& parent);

    Scene& TemplateStore() { return *store_; }

    // A picture the front end draws under the name `path`.
    void RegisterPicture(const std::string& path);
    bool HasPicture(std::string_view path) const;
    // The picture at `path`, or nullopt with the error "Resource not found: {path}".
    std::optional<Picture> LoadPicture(std::string_view path) const;

private:
    std::unordered_map<std::string, std::unique_ptr<TemplateEntry>> templates_;
    std::unordered_set<std::string> pictures_;
    std::unique_ptr<Scene> store_;
};

}  // namespace engine
