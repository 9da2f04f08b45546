#include "engine/physics/PackedGrid.h"

#include <cmath>

namespace engine {

PackedGrid::PackedGrid(float cellSize) { SetCellSize(cellSize); }

void PackedGrid::SetCellSize(float cellSize) {
    cellSize_ = cellSize;
    for (Tier& tier : tiers_) tier.Empty();
    packedLayers_ = 0;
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
    if (id < placeOf_.size()) {
        Tier& tier = tiers_[placeOf_[id].tier];
        const uint32_t at = placeOf_[id].at;
        // a place left from an older build names an entry of another item, or none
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
    // each item goes to the narrow or the wide tier of its layer, the widest and those on no
    // single layer loose; a counting sort by tier keeps the order of the items within a tier
    const float narrowWide = c_NarrowCellsWide * cellSize_;
    const float maxWide = c_MaxCellsWide * cellSize_;
    constexpr uint8_t c_Loose = 2 * c_Layers;
    tierStarts_.assign(2 * c_Layers + 2, 0);
    tierOf_.resize(staged_.size());
    uint32_t maxId = 0;
    for (size_t i = 0; i < staged_.size(); ++i) {
        const Entry& e = staged_[i];
        const float wide = std::max(e.max.x - e.min.x, e.max.z - e.min.z);
        uint8_t tier = c_Loose;
        if (wide <= maxWide && std::isfinite(e.min.x) && std::isfinite(e.min.z) && std::has_single_bit(e.layerBit))
            tier = uint8_t(2 * LayerOf(e.layerBit) + (wide > narrowWide ? 1 : 0));
        tierOf_[i] = tier;
        ++tierStarts_[tier + 1];
        if (tier == c_Loose) {
            loose_.push_back(e);
        } else {
            maxId = std::max(maxId, e.id);
        }
    }
    for (size_t t = 0; t < 2 * c_Layers; ++t) tierStarts_[t + 1] += tierStarts_[t];
    sorted_.resize(tierStarts_[2 * c_Layers]);
    if (placeOf_.size() <= maxId) placeOf_.resize(size_t(maxId) + 1);
    for (size_t i = 0; i < staged_.size(); ++i)
        if (tierOf_[i] != c_Loose) sorted_[tierStarts_[tierOf_[i]]++] = staged_[i];
    // tierStarts_[t] is now where tier t ends
    packedLayers_ = 0;
    uint32_t begin = 0;
    for (uint32_t t = 0; t < 2 * c_Layers; ++t) {
        Tier& tier = tiers_[t];
        const uint32_t end = tierStarts_[t];
        if (end == begin) {
            tier.Empty();
            continue;
        }
        tier.Build(std::span(sorted_).subspan(begin, end - begin), cellSize_);
        packedLayers_ |= uint32_t{1} << (t / 2);
        for (uint32_t i = 0; i < tier.entries.size(); ++i) placeOf_[tier.entries[i].id] = {i, t};
        begin = end;
    }
}

void PackedGrid::Tier::Build(std::span<const Entry> items, float cellSize) {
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
