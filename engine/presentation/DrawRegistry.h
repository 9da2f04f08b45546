#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class ParticleSystem;
class Renderer;
class TextLabel3D;

// The scene's list of what the front end draws: every renderer, particle system and 3D label that
// is enabled on an active object, in the order they became so. Components join when they are
// enabled and leave when they are disabled, their object (or a parent) is deactivated, or they
// are destroyed, so a frame reads the lists without walking the objects.
//
// Leaving costs constant time: it leaves a hole that the next read closes, keeping the order.
// The lists keep their memory, so a steady frame neither reads nor changes them with an
// allocation. A component whose destruction is pending stays listed until the end of the frame;
// readers skip those (IsDestroyed).
class DrawRegistry : public SceneSystem {
public:
    static constexpr size_t c_NotListed = std::numeric_limits<size_t>::max();

    explicit DrawRegistry(Scene&) {}

    const std::vector<Renderer*>& Renderers() const;
    const std::vector<ParticleSystem*>& ParticleSystems() const;
    const std::vector<TextLabel3D*>& Labels() const;

private:
    friend class Renderer;
    friend class ParticleSystem;
    friend class TextLabel3D;

    template <class T>
    struct List {
        std::vector<T*> items;
        size_t holes = 0;
    };

    List<Renderer>& ListOf(Renderer*) { return renderers_; }
    List<ParticleSystem>& ListOf(ParticleSystem*) { return particleSystems_; }
    List<TextLabel3D>& ListOf(TextLabel3D*) { return labels_; }

    // Called by the listed components from their OnEnable and OnDisable.
    template <class T>
    static void Join(T& item) {
        DrawRegistry& registry = item.GetScene().template GetSystem<DrawRegistry>();
        item.drawRegistry_ = &registry;
        Add(registry.ListOf(&item), item);
    }
    template <class T>
    static void Leave(T& item) {
        if (item.drawRegistry_) Remove(item.drawRegistry_->ListOf(&item), item);
    }

    template <class T>
    static void Add(List<T>& list, T& item) {
        if (item.drawSlot_ != c_NotListed) return;
        item.drawSlot_ = list.items.size();
        list.items.push_back(&item);
    }

    template <class T>
    static void Remove(List<T>& list, T& item) {
        const size_t slot = item.drawSlot_;
        if (slot == c_NotListed) return;
        item.drawSlot_ = c_NotListed;
        if (slot >= list.items.size() || list.items[slot] != &item) return;
        if (slot + 1 == list.items.size()) {
            list.items.pop_back();
        } else {
            list.items[slot] = nullptr;
            ++list.holes;
        }
    }

    // Closes the holes, keeping the order and telling each item its new place.
    template <class T>
    static const std::vector<T*>& Compacted(List<T>& list) {
        if (list.holes == 0) return list.items;
        size_t out = 0;
        for (T* item : list.items) {
            if (!item) continue;
            item->drawSlot_ = out;
            list.items[out++] = item;
        }
        list.items.resize(out);
        list.holes = 0;
        return list.items;
    }

    // reading closes holes, which changes no answer: the lists are logically unchanged
    mutable List<Renderer> renderers_;
    mutable List<ParticleSystem> particleSystems_;
    mutable List<TextLabel3D> labels_;
};

}  // namespace engine
