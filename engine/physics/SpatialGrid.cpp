#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize) { Reset(cellSize); }

void SpatialGrid::Reset(float cellSize) {
    cellSize_ = cellSize;
    inverseCellSize_ = 1.0f / cellSize;
    window_.clear();
    far_.clear();
    listed_.clear();
    used_ = CellRange{};
}

void SpatialGrid::Clear() {
    for (Cell* cell : listed_) {
        cell->entries.clear();
        cell->layers = 0;
        cell->listed = false;
    }
    listed_.clear();
}

CellRange SpatialGrid::RangeOf(const Bounds& bounds) const {
    return {CellOf(bounds.min.x), CellOf(bounds.min.z), CellOf(bounds.max.x), CellOf(bounds.max.z)};
}

void SpatialGrid::Insert(uint32_t id, const CellRange& range, const Bounds& bounds, uint32_t layerBit) {
    if (range.IsEmpty()) return;
    const Entry entry{bounds.min, id, bounds.max, layerBit};
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            Cell& cell = CellForInsert(x, z);
            cell.entries.push_back(entry);
            cell.layers |= layerBit;
            if (!cell.listed) {
                cell.listed = true;
                listed_.push_back(&cell);
            }
        }
    if (used_.IsEmpty()) {
        used_ = range;
    } else {
        used_.minX = std::min(used_.minX, range.minX);
        used_.minZ = std::min(used_.minZ, range.minZ);
        used_.maxX = std::max(used_.maxX, range.maxX);
        used_.maxZ = std::max(used_.maxZ, range.maxZ);
    }
}

void SpatialGrid::Remove(uint32_t id, const CellRange& range) {
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            Cell* cell = CellForRemove(x, z);
            if (!cell) continue;
            std::vector<Entry>& entries = cell->entries;
            // one pass finds the item and gathers the layers of the others
            size_t found = entries.size();
            uint32_t layers = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].id == id && found == entries.size()) {
                    found = i;
                } else {
                    layers |= entries[i].layerBit;
                }
            }
            if (found == entries.size()) continue;
            entries[found] = entries.back();
            entries.pop_back();
            cell->layers = layers;
        }
}

SpatialGrid::Cell& SpatialGrid::CellForInsert(int x, int z) {
    if (!InWindow(x, z)) return far_[Key(x, z)];
    if (window_.empty()) window_.resize(size_t(c_WindowSide) * c_WindowSide);
    return window_[WindowIndex(x, z)];
}

SpatialGrid::Cell* SpatialGrid::CellForRemove(int x, int z) {
    if (InWindow(x, z)) return window_.empty() ? nullptr : &window_[WindowIndex(x, z)];
    auto it = far_.find(Key(x, z));
    return it == far_.end() ? nullptr : &it->second;
}

const SpatialGrid::Cell* SpatialGrid::FarCell(int x, int z) const {
    auto it = far_.find(Key(x, z));
    return it == far_.end() ? nullptr : &it->second;
}

}  // namespace engine
