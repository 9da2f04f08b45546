#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// A rectangle of grid cells, ends included.
struct CellRange {
    int minX = 0, minZ = 0, maxX = -1, maxZ = -1;

    bool IsEmpty() const { return maxX < minX || maxZ < minZ; }
    int64_t Count() const {
        return IsEmpty() ? 0 : int64_t(maxX - minX + 1) * int64_t(maxZ - minZ + 1);
    }
    bool operator==(const CellRange&) const = default;
};

// The broad phase: a spatial hash of square cells over the ground plane (x, z). The stage is
// flat, so height is left to the exact tests. Items are ids chosen by the caller.
class SpatialGrid {
public:
    static constexpr float c_DefaultCellSize = 2.0f;

    explicit SpatialGrid(float cellSize = c_DefaultCellSize);

    float CellSize() const { return cellSize_; }
    // Empties the grid and changes the cell size.
    void Reset(float cellSize);

    int CellOf(float coordinate) const;
    CellRange RangeOf(const Bounds& bounds) const;

    void Insert(uint32_t id, const CellRange& range);
    void Remove(uint32_t id, const CellRange& range);

    // The ids in one cell, or null for an empty cell.
    const std::vector<uint32_t>* Cell(int x, int z) const;

    // Every id in the range (an id that spans several cells comes once per cell).
    template <class F>
    void ForEachInRange(const CellRange& range, F&& visit) const {
        for (int x = range.minX; x <= range.maxX; ++x)
            for (int z = range.minZ; z <= range.maxZ; ++z)
                if (const std::vector<uint32_t>* ids = Cell(x, z))
                    for (uint32_t id : *ids) visit(id);
    }

    // The cells that ever held something (grows only); empty while nothing was inserted.
    const CellRange& Used() const { return used_; }

private:
    static uint64_t Key(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }

    float cellSize_;
    float inverseCellSize_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    CellRange used_;
};

}  // namespace engine
