#pragma once

#include "engine/core/Component.h"
#include "engine/presentation/DrawRegistry.h"
#include "engine/presentation/Material.h"

namespace engine {

class GameObject;
class MeshHolder;

// Draws the object's mesh (see MeshHolder) with a material. The shared material may be used by
// many renderers; GetMaterial makes this renderer's private copy on first use, so that changes
// through it touch this renderer only (the flash of one enemy does not light up all of them).
// While enabled on an active object it is listed in the scene's DrawRegistry.
class Renderer : public Component {
public:
    explicit Renderer(MaterialPtr sharedMaterial = nullptr) : shared_(std::move(sharedMaterial)) {}

    // The material as authored, possibly shared with other renderers. Changing it changes them all.
    const MaterialPtr& SharedMaterial() const { return shared_; }
    // Replaces the authored material and drops any private copy.
    void SetSharedMaterial(MaterialPtr material);

    // This renderer's own material: the first call copies the shared material (or makes a default
    // one when there is none) and keeps the copy; later calls answer the same copy.
    MaterialPtr GetMaterial();
    // Gives this renderer a material of its own (for example a copy made elsewhere).
    void SetMaterial(MaterialPtr material);
    bool HasOwnMaterial() const { return own_ != nullptr; }

    // What the front end draws with: the private copy when there is one, else the shared material.
    const MaterialPtr& DrawnMaterial() const { return own_ ? own_ : shared_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The mesh it draws: the object's first enabled mesh holder, while this is the object's first
    // enabled renderer and both are live; null otherwise.
    MeshHolder* Holder() const { return holder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawRegistry;
    friend class MeshHolder;

    // Pairs the object's first live renderer with its first live mesh holder (run when either
    // kind comes or goes, so drawing never searches the object).
    static void LinkHolder(GameObject& object);

    MaterialPtr shared_;
    MaterialPtr own_;
    bool visible_ = true;
    MeshHolder* holder_ = nullptr;
    DrawRegistry* drawRegistry_ = nullptr;
    size_t drawSlot_ = DrawRegistry::c_NotListed;
};

}  // namespace engine
