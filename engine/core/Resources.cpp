/*
 * Keeps template builders by path and runs them to make objects: once for the template object in
 * the dormant store, and again for each copy. A copy is not cloned from the template object; it
 * takes only the name, root pose and active flag from it. BeginBuild and EndBuild bracket the
 * work, so in a playing scene components wake after the builder has set their fields.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::string LastSegment(std::string_view path) {
    auto slash = path.find_last_of('/');
    // "ui/icons/Coin" gives "Coin"; a path without a slash is returned whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

Resources::Resources() : store_(std::make_unique<Scene>("Templates", -1, /*dormant=*/true)) {}

// Defined here because unique_ptr needs the complete Scene type to delete the store.
Resources::~Resources() = default;

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    auto entry = std::make_unique<TemplateEntry>();
    entry->path = path;
    entry->builder = std::move(builder);
    templates_[path] = std::move(entry);
}

bool Resources::HasTemplate(std::string_view path) const { return templates_.count(std::string(path)) > 0; }

void Resources::RegisterPicture(const std::string& path) { pictures_.insert(path); }

bool Resources::HasPicture(std::string_view path) const { return pictures_.count(std::string(path)) > 0; }

std::optional<Picture> Resources::LoadPicture(std::string_view path) const {
    if (!HasPicture(path)) {
        Log::Error("Resource not found: {}", path);
        return std::nullopt;
    }
    return Picture{std::string(path)};
}

GameObject* Resources::Load(std::string_view path) {
    auto it = templates_.find(std::string(path));
    if (it == templates_.end()) {
        Log::Error("Resource not found: {}", path);
        return nullptr;
    }
    TemplateEntry& entry = *it->second;
    // The handle is empty before the first load and after the template object was destroyed; both
    // lead to a new build.
    if (GameObject* existing = entry.templateObject.Get()) return existing;
    store_->BeginBuild();
    GameObject& root = store_->CreateObject(LastSegment(path));
    root.SetSourceTemplate(&entry);
    // Stored before the builder runs, so a builder that loads its own path gets this root instead
    // of recursing without end.
    entry.templateObject = Ref<GameObject>(&root);
    entry.builder(root);
    store_->EndBuild();
    return &root;
}

GameObject* Resources::Instantiate(const GameObject& original, Scene& scene, Transform* parent) {
    const TemplateEntry* entry = original.SourceTemplate();
    if (!entry) {
        Log::Error("Can't instantiate '{}': it was not made from a template", original.Name());
        return nullptr;
    }
    const GameObject* templateObject = entry->templateObject.Get();
    std::string name = (templateObject ? templateObject->Name() : LastSegment(entry->path)) + "(Clone)";
    scene.BeginBuild();
    GameObject& root = scene.CreateObject(name, parent);
    root.SetSourceTemplate(entry);
    entry->builder(root);
    if (templateObject) {
        // the copy starts with the template's own pose relative to its new parent
        root.GetTransform().SetLocalPosition(templateObject->GetTransform().LocalPosition());
        root.GetTransform().SetLocalRotation(templateObject->GetTransform().LocalRotation());
        root.GetTransform().SetLocalScale(templateObject->GetTransform().LocalScale());
        // Done before EndBuild, so the copy of an inactive template does not wake.
        root.SetActive(templateObject->ActiveSelf());
    }
    scene.EndBuild();
    // Components woken by EndBuild may have requested the root's destruction.
    return root.IsDestroyed() ? nullptr : &root;
}

GameObject* Resources::BuildInto(std::string_view path, Transform& parent) {
    auto it = templates_.find(std::string(path));
    if (it == templates_.end()) {
        Log::Error("Resource not found: {}", path);
        return nullptr;
    }
    Scene& scene = parent.GetGameObject().GetScene();
    scene.BeginBuild();
    GameObject& root = scene.CreateObject(LastSegment(path), &parent);
    // No source template is set on this root, so Instantiate refuses it as an original.
    it->second->builder(root);
    scene.EndBuild();
    return &root;
}

}  // namespace engine
