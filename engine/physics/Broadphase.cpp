/*
 * Sorts boxes, known by id, into a grid for those at rest, a finer grid for those that move, and a
 * plain list for very large ones. Set only records the new box and queues the id; Commit then
 * gives each queued item its place, while Remove takes effect at once. A changed item that is not
 * large enters the moving grid, and passes to the resting one at a settling commit that finds it
 * untouched since the settling commit before.
 */
#include "engine/physics/Broadphase.h"

namespace engine {

Broadphase::Broadphase(float cellSize) : resting_(cellSize), moving_(cellSize * 0.5f) {}

void Broadphase::SetCellSize(float cellSize) {
    resting_.Reset(cellSize);
    moving_.SetCellSize(cellSize * 0.5f);
    movers_.clear();
    large_.clear();
    gridCount_ = 0;
    // An item's place depends on the cell size, so each present item is queued again and has no
    // place until the next Commit.
    for (uint32_t id = 0; id < items_.size(); ++id) {
        Item& item = items_[id];
        item.place = Place::None;
        if (!item.present) continue;
        item.stirred = true;
        if (!item.pending) {
            item.pending = true;
            pending_.push_back(id);
        }
    }
}

void Broadphase::Set(uint32_t id, const Bounds& bounds, uint32_t layerBit) {
    // Ids index the array directly, so it grows to the largest id ever set.
    if (id >= items_.size()) items_.resize(size_t(id) + 1);
    Item& item = items_[id];
    item.bounds = bounds;
    item.layerBit = layerBit;
    item.present = true;
    item.stirred = true;
    if (!item.pending) {
        item.pending = true;
        pending_.push_back(id);
    }
}

void Broadphase::Remove(uint32_t id) {
    if (id >= items_.size() || !items_[id].present) return;
    Leave(id);
    items_[id].present = false;  // a pending entry for it is passed over at the commit
}

void Broadphase::Leave(uint32_t id) {
    Item& item = items_[id];
    switch (item.place) {
        case Place::None: break;
        case Place::Resting:
            // Needs the cells the item was inserted with, so Leave has to run before item.cells is
            // overwritten.
            resting_.Remove(id, item.cells);
            --gridCount_;
            break;
        case Place::Moving:
            moving_.Remove(id);
            StopMoving(id);
            --gridCount_;
            break;
        case Place::Large:
            for (size_t i = 0; i < large_.size(); ++i)
                if (large_[i] == id) {
                    large_[i] = large_.back();
                    large_.pop_back();
                    break;
                }
            break;
    }
    item.place = Place::None;
}

void Broadphase::StartMoving(uint32_t id) {
    items_[id].movingIndex = static_cast<uint32_t>(movers_.size());
    movers_.push_back(id);
}

void Broadphase::StopMoving(uint32_t id) {
    const uint32_t index = items_[id].movingIndex;
    movers_[index] = movers_.back();
    // The last entry has moved into the gap, so its stored index must follow it.
    items_[movers_[index]].movingIndex = index;
    movers_.pop_back();
}

void Broadphase::Commit(bool settle) {
    // the moving grid is built afresh when items in it moved or settled; items that only arrive
    // are added to it loose
    bool rebuild = false;
    if (settle) {
        // Goes backwards because StopMoving fills the gap with the last entry, which has been
        // visited already.
        for (size_t i = movers_.size(); i-- > 0;) {
            const uint32_t id = movers_[i];
            Item& item = items_[id];
            if (item.stirred) {
                item.stirred = false;
                continue;
            }
            StopMoving(id);
            item.place = Place::Resting;
            // item.cells still fits the bounds here: a Set since they were worked out would have
            // left the item stirred.
            resting_.Insert(id, item.cells, item.bounds, item.layerBit);
            rebuild = true;
        }
    }
    arrivals_.clear();
    for (uint32_t id : pending_) {
        Item& item = items_[id];
        item.pending = false;
        if (settle) item.stirred = false;
        if (!item.present) continue;
        const CellRange cells = resting_.RangeOf(item.bounds);
        if (cells.Count() > c_LargeCellCount) {
            if (item.place != Place::Large) {
                Leave(id);
                item.place = Place::Large;
                large_.push_back(id);
            }
            continue;
        }
        if (item.place == Place::Moving) {
            rebuild = true;
        } else {
            Leave(id);
            item.place = Place::Moving;
            ++gridCount_;
            StartMoving(id);
            arrivals_.push_back(id);
        }
        item.cells = cells;
    }
    pending_.clear();
    if (rebuild) {
        moving_.Clear();
        // movers_ already holds the new arrivals, so a rebuild covers them too.
        for (uint32_t id : movers_) moving_.Add(id, items_[id].bounds, items_[id].layerBit);
        moving_.Finish();
    } else {
        for (uint32_t id : arrivals_) moving_.Add(id, items_[id].bounds, items_[id].layerBit);
    }
}

}  // namespace engine
