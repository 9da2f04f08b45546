#pragma once

#include <cstdint>

namespace engine {

class Transform;

// Hears of the transforms it watches instead of looking at each of them in turn: a watched
// transform tells it once when its world pose may have changed (or when its object asks it to, as
// a layer change does), then stays quiet until the watcher has looked again and calls
// Transform::ClearWatchCall. A transform carries at most one watcher, by a small id, so that being
// watched costs it no room.
class TransformWatcher {
public:
    TransformWatcher();
    virtual ~TransformWatcher();
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

    uint32_t WatcherId() const { return id_; }
    // The watcher with that id while it exists; null for 0 or a watcher gone.
    static TransformWatcher* Find(uint32_t id);

    virtual void OnWatchedTransformChanged(Transform& transform) = 0;

private:
    uint32_t id_;
};

}  // namespace engine
