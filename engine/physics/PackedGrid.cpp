#include "engine/physics/PackedGrid.h"

#include <cmath>

namespace engine {

PackedGrid::PackedGrid(float cellSize) { SetCellSize(cellSize); }

void PackedGrid::SetCellSize(float cellSize) {
    cellSize_ = cellSize;
    for (Tier& tier : tiers_) tier.Empty();
    loose_.clear();
    staged_.clear();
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
    if (id < indexOf_.size() && indexOf_[id] != c_Nowhere) {
        Tier& tier = tiers_[(indexOf_[id] & c_WideTierBit) ? 1 : 0];
        const uint32_t at = indexOf_[id] & ~c_WideTierBit;
        if (at < tier.entries.size() && tier.entries[at].id == id) tier.entries[at].layerBit = 0;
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
    // the narrow items stay in staged_, the wide ones go to wide_, the widest loose
    const float narrowWide = c_NarrowCellsWide * cellSize_;
    const float maxWide = c_MaxCellsWide * cellSize_;
    wide_.clear();
    size_t narrow = 0;
    for (const Entry& e : staged_) {
        const float wide = std::max(e.max.x - e.min.x, e.max.z - e.min.z);
        if (!(wide <= maxWide) || !std::isfinite(e.min.x) || !std::isfinite(e.min.z)) {
            loose_.push_back(e);
        } else if (wide > narrowWide) {
            wide_.push_back(e);
        } else {
            staged_[narrow++] = e;
        }
    }
    staged_.resize(narrow);
    tiers_[0].Build(staged_, cellSize_);
    tiers_[1].Build(wide_, cellSize_);

    uint32_t maxId = 0;
    for (const Tier& tier : tiers_)
        for (const Entry& e : tier.entries) maxId = std::max(maxId, e.id);
    if (indexOf_.size() <= maxId) indexOf_.resize(size_t(maxId) + 1, c_Nowhere);
    for (uint32_t i = 0; i < tiers_[0].entries.size(); ++i) indexOf_[tiers_[0].entries[i].id] = i;
    for (uint32_t i = 0; i < tiers_[1].entries.size(); ++i) indexOf_[tiers_[1].entries[i].id] = i | c_WideTierBit;
}

void PackedGrid::Tier::Build(const std::vector<Entry>& items, float cellSize) {
    Empty();
    if (items.empty()) return;

    // how far the corners to pack spread
    float lowX = items.front().min.x, highX = lowX;
    float lowZ = items.front().min.z, highZ = lowZ;
    for (const Entry& e : items) {
        lowX = std::min(lowX, e.min.x);
        highX = std::max(highX, e.min.x);
        lowZ = std::min(lowZ, e.min.z);
        highZ = std::max(highZ, e.min.z);
        reach = std::max(reach, std::max(e.max.x - e.min.x, e.max.z - e.min.z));
    }

    // a spread too wide for the cell count, or a sparse one, takes bigger cells
    float buildCell = cellSize;
    auto cellsAlong = [&](float extent) { return int64_t(std::floor(extent / buildCell)) + 1; };
    const int64_t cellLimit = std::min(c_MaxCells, std::max<int64_t>(1, c_CellsPerItem * int64_t(items.size())));
    while (cellsAlong(highX - lowX) * cellsAlong(highZ - lowZ) > cellLimit) buildCell *= 2.0f;
    inverseCell = 1.0f / buildCell;
    originX = lowX;
    originZ = lowZ;
    width = static_cast<int>(cellsAlong(highX - lowX));
    depth = static_cast<int>(cellsAlong(highZ - lowZ));

    // counting sort of the entries by cell: count, sum up into starts, place, shift back
    const size_t cells = size_t(width) * size_t(depth);
    starts.assign(cells + 1, 0);
    auto cellOf = [&](const Entry& e) {
        const int x = std::min(ColumnOf(e.min.x), width - 1);
        const int z = std::min(RowOf(e.min.z), depth - 1);
        return size_t(std::max(x, 0)) * size_t(depth) + size_t(std::max(z, 0));
    };
    for (const Entry& e : items) ++starts[cellOf(e) + 1];
    for (size_t i = 0; i < cells; ++i) starts[i + 1] += starts[i];
    entries.resize(items.size());
    for (const Entry& e : items) entries[starts[cellOf(e)]++] = e;
    for (size_t i = cells; i > 0; --i) starts[i] = starts[i - 1];
    starts[0] = 0;
}

}  // namespace engine
