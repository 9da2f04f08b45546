#pragma once

#include <algorithm>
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
    static constexpr float c_DefaultCellSize = 1.0f;

    // An item in a cell, with the first cell of its range, so that a search over several cells
    // takes each item once without marking it.
    struct Entry {
        uint32_t id;
        int minX;
        int minZ;
    };

    explicit SpatialGrid(float cellSize = c_DefaultCellSize);

    float CellSize() const { return cellSize_; }
    // Empties the grid and changes the cell size.
    void Reset(float cellSize);

    int CellOf(float coordinate) const;
    CellRange RangeOf(const Bounds& bounds) const;

    void Insert(uint32_t id, const CellRange& range);
    void Remove(uint32_t id, const CellRange& range);

    // The items in one cell, or null for an empty cell.
    const std::vector<Entry>* Cell(int x, int z) const {
        if (InWindow(x, z)) {
            if (window_.empty()) return nullptr;
            const std::vector<Entry>& entries = window_[WindowIndex(x, z)];
            return entries.empty() ? nullptr : &entries;
        }
        return FarCell(x, z);
    }

    // Every id in the cells of `range`, each once: an item is taken in the first cell that both
    // ranges share.
    template <class F>
    void ForEachInRange(const CellRange& range, F&& visit) const {
        for (int x = range.minX; x <= range.maxX; ++x)
            for (int z = range.minZ; z <= range.maxZ; ++z)
                if (const std::vector<Entry>* entries = Cell(x, z))
                    for (const Entry& e : *entries)
                        if (x == std::max(range.minX, e.minX) && z == std::max(range.minZ, e.minZ))
                            visit(e.id);
    }

    // The cells that ever held something (grows only); empty while nothing was inserted.
    const CellRange& Used() const { return used_; }

private:
    // Cells near the origin (the stage) sit in a plain array; the rest in a hash map.
    static constexpr int c_WindowHalf = 64;
    static constexpr int c_WindowSide = 2 * c_WindowHalf;

    static bool InWindow(int x, int z) {
        return x >= -c_WindowHalf && x < c_WindowHalf && z >= -c_WindowHalf && z < c_WindowHalf;
    }
    static size_t WindowIndex(int x, int z) {
        return size_t(x + c_WindowHalf) * c_WindowSide + size_t(z + c_WindowHalf);
    }
    static uint64_t Key(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }
    std::vector<Entry>& CellForInsert(int x, int z);
    std::vector<Entry>* CellForRemove(int x, int z);
    const std::vector<Entry>* FarCell(int x, int z) const;

    float cellSize_;
    float inverseCellSize_;
    std::vector<std::vector<Entry>> window_;  // made on the first insert
    std::unordered_map<uint64_t, std::vector<Entry>> far_;
    CellRange used_;
};

}  // namespace engine
