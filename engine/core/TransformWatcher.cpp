#include "engine/core/TransformWatcher.h"

#include <vector>

namespace engine {

namespace {

// Ids of the watchers alive, by id - 1; an id is used again once its watcher is gone (a watcher
// lets go of every transform it watched before it goes).
struct WatcherTable {
    std::vector<TransformWatcher*> byId;
    std::vector<uint32_t> freeIds;
};

WatcherTable& Table() {
    static WatcherTable table;
    return table;
}

}  // namespace

TransformWatcher::TransformWatcher() {
    WatcherTable& table = Table();
    if (!table.freeIds.empty()) {
        id_ = table.freeIds.back();
        table.freeIds.pop_back();
        table.byId[id_ - 1] = this;
    } else {
        table.byId.push_back(this);
        id_ = static_cast<uint32_t>(table.byId.size());
    }
}

TransformWatcher::~TransformWatcher() {
    WatcherTable& table = Table();
    table.byId[id_ - 1] = nullptr;
    table.freeIds.push_back(id_);
}

TransformWatcher* TransformWatcher::Find(uint32_t id) {
    const WatcherTable& table = Table();
    return id == 0 || id > table.byId.size() ? nullptr : table.byId[id - 1];
}

}  // namespace engine
