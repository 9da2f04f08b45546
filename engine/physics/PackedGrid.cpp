#include "engine/physics/PackedGrid.h"

#include <cmath>

namespace engine {

PackedGrid::PackedGrid(float cellSize) { SetCellSize(cellSize); }

void PackedGrid::SetCellSize(float cellSize) {
    cellSize_ = cellSize;
    buildCell_ = cellSize;
    inverseCell_ = 1.0f / cellSize;
    entries_.clear();
    loose_.clear();
    staged_.clear();
    width_ = depth_ = 0;
    building_ = false;
}

void PackedGrid::Clear() {
    staged_.clear();
    loose_.clear();
    building_ = true;
}

void PackedGrid::Add(uint32_t id, const Bounds& bounds, uint32_t layerBit) {
    (building_ ? staged_ : loose_).push_back({bounds.min, id, bounds.max, layerBit});
}

void PackedGrid::Remove(uint32_t id) {
    if (id < indexOf_.size()) {
        const uint32_t at = indexOf_[id];
        if (at < entries_.size() && entries_[at].id == id) entries_[at].layerBit = 0;
    }
    for (size_t i = 0; i < loose_.size(); ++i)
        if (loose_[i].id == id) {
            loose_[i] = loose_.back();
            loose_.pop_back();
            break;
        }
}

void PackedGrid::Finish() {
    building_ = false;
    entries_.clear();
    width_ = depth_ = 0;
    reach_ = 0.0f;

    // the corners to pack, and how far they spread
    const float maxWide = c_MaxCellsWide * cellSize_;
    float lowX = 0.0f, lowZ = 0.0f, highX = 0.0f, highZ = 0.0f;
    size_t packed = 0;
    for (const Entry& e : staged_) {
        const float wide = std::max(e.max.x - e.min.x, e.max.z - e.min.z);
        if (!(wide <= maxWide) || !std::isfinite(e.min.x) || !std::isfinite(e.min.z)) {
            loose_.push_back(e);
            continue;
        }
        staged_[packed++] = e;
        if (packed == 1) {
            lowX = highX = e.min.x;
            lowZ = highZ = e.min.z;
        } else {
            lowX = std::min(lowX, e.min.x);
            highX = std::max(highX, e.min.x);
            lowZ = std::min(lowZ, e.min.z);
            highZ = std::max(highZ, e.min.z);
        }
        reach_ = std::max(reach_, wide);
    }
    staged_.resize(packed);
    if (packed == 0) return;

    // a spread too wide for the cell count, or a sparse one, takes bigger cells
    buildCell_ = cellSize_;
    auto cellsAlong = [&](float extent) { return int64_t(std::floor(extent / buildCell_)) + 1; };
    const int64_t cellLimit = std::min(c_MaxCells, std::max<int64_t>(1, c_CellsPerItem * int64_t(packed)));
    while (cellsAlong(highX - lowX) * cellsAlong(highZ - lowZ) > cellLimit) buildCell_ *= 2.0f;
    inverseCell_ = 1.0f / buildCell_;
    originX_ = lowX;
    originZ_ = lowZ;
    width_ = static_cast<int>(cellsAlong(highX - lowX));
    depth_ = static_cast<int>(cellsAlong(highZ - lowZ));

    // counting sort of the entries by cell: count, sum up into starts, place, shift back
    const size_t cells = size_t(width_) * size_t(depth_);
    starts_.assign(cells + 1, 0);
    auto cellOf = [&](const Entry& e) {
        const int x = std::min(ColumnOf(e.min.x), width_ - 1);
        const int z = std::min(RowOf(e.min.z), depth_ - 1);
        return size_t(std::max(x, 0)) * size_t(depth_) + size_t(std::max(z, 0));
    };
    for (const Entry& e : staged_) ++starts_[cellOf(e) + 1];
    for (size_t i = 0; i < cells; ++i) starts_[i + 1] += starts_[i];
    entries_.resize(staged_.size());
    uint32_t maxId = 0;
    for (const Entry& e : staged_) {
        entries_[starts_[cellOf(e)]++] = e;
        maxId = std::max(maxId, e.id);
    }
    for (size_t i = cells; i > 0; --i) starts_[i] = starts_[i - 1];
    starts_[0] = 0;

    if (indexOf_.size() <= maxId) indexOf_.resize(size_t(maxId) + 1, c_Nowhere);
    for (uint32_t i = 0; i < entries_.size(); ++i) indexOf_[entries_[i].id] = i;
}

}  // namespace engine
