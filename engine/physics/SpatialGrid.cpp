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
    window_.clear();
    far_.clear();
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
        for (int z = range.minZ; z <= range.maxZ; ++z) CellForInsert(x, z).push_back({id, range.minX, range.minZ});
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
            std::vector<Entry>* entries = CellForRemove(x, z);
            if (!entries) continue;
            auto found = std::find_if(entries->begin(), entries->end(), [id](const Entry& e) { return e.id == id; });
            if (found == entries->end()) continue;
            *found = entries->back();
            entries->pop_back();
        }
}

std::vector<SpatialGrid::Entry>& SpatialGrid::CellForInsert(int x, int z) {
    if (!InWindow(x, z)) return far_[Key(x, z)];
    if (window_.empty()) window_.resize(size_t(c_WindowSide) * c_WindowSide);
    return window_[WindowIndex(x, z)];
}

std::vector<SpatialGrid::Entry>* SpatialGrid::CellForRemove(int x, int z) {
    if (InWindow(x, z)) return window_.empty() ? nullptr : &window_[WindowIndex(x, z)];
    auto it = far_.find(Key(x, z));
    return it == far_.end() ? nullptr : &it->second;
}

const std::vector<SpatialGrid::Entry>* SpatialGrid::FarCell(int x, int z) const {
    auto it = far_.find(Key(x, z));
    if (it == far_.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace engine
