#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Far enough for any stage, small enough that cell arithmetic never overflows.
constexpr float c_MaxCell = 1 << 20;
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) { Reset(cellSize); }

void SpatialGrid::Reset(float cellSize) {
    cellSize_ = cellSize;
    inverseCellSize_ = 1.0f / cellSize;
    cells_.clear();
    used_ = CellRange{};
}

int SpatialGrid::CellOf(float coordinate) const {
    float cell = std::floor(coordinate * inverseCellSize_);
    if (!(cell > -c_MaxCell)) return -static_cast<int>(c_MaxCell);  // also NaN
    if (cell > c_MaxCell) return static_cast<int>(c_MaxCell);
    return static_cast<int>(cell);
}

CellRange SpatialGrid::RangeOf(const Bounds& bounds) const {
    return {CellOf(bounds.min.x), CellOf(bounds.min.z), CellOf(bounds.max.x), CellOf(bounds.max.z)};
}

void SpatialGrid::Insert(uint32_t id, const CellRange& range) {
    if (range.IsEmpty()) return;
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z) cells_[Key(x, z)].push_back(id);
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
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            auto& ids = it->second;
            auto found = std::find(ids.begin(), ids.end(), id);
            if (found == ids.end()) continue;
            *found = ids.back();
            ids.pop_back();
        }
}

const std::vector<uint32_t>* SpatialGrid::Cell(int x, int z) const {
    auto it = cells_.find(Key(x, z));
    if (it == cells_.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace engine
