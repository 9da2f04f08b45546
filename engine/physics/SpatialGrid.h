#pragma once

#include <algorithm>
#include <cmath>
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

// A spatial hash of square cells over the ground plane (x, z). The stage is flat, so height is
// left to the bounds and the exact tests. Items are ids chosen by the caller; each is listed in
// every cell its bounds cover, with those bounds and its layer bit, so a search passes over an
// item that is too far or on a layer it does not want without looking anything else up, and
// over a cell that holds none of the layers it wants without reading its items. The entries of
// all cells live in blocks of a few, taken from one shared store and given back when a cell
// empties, so items coming and going all over the stage allocate nothing once the store has
// grown to the load.
class SpatialGrid {
public:
    static constexpr float c_DefaultCellSize = 1.0f;

    // What a cell keeps of an item: its reach over the ground, where its cells start (so that a
    // search over several cells takes it once with two comparisons) and its layer bit. Height is
    // left to the exact tests: what rests in this grid lies on the floor.
    struct Entry {
        float minX, minZ, maxX, maxZ;
        uint32_t id;
        uint32_t layerBit;
        int firstX, firstZ;
    };

    explicit SpatialGrid(float cellSize = c_DefaultCellSize);

    float CellSize() const { return cellSize_; }
    // Empties the grid and changes the cell size.
    void Reset(float cellSize);

    int CellOf(float coordinate) const {
        const float cell = std::floor(coordinate * inverseCellSize_);
        if (!(cell > -c_MaxCell)) return -static_cast<int>(c_MaxCell);  // also NaN
        if (cell > c_MaxCell) return static_cast<int>(c_MaxCell);
        return static_cast<int>(cell);
    }
    CellRange RangeOf(const Bounds& bounds) const;

    // `range` must be RangeOf(bounds).
    void Insert(uint32_t id, const CellRange& range, const Bounds& bounds, uint32_t layerBit);
    void Remove(uint32_t id, const CellRange& range);

    // The items of one cell on a layer of `layerMask`: visit(id).
    template <class F>
    void ForEachInCell(int x, int z, uint32_t layerMask, F&& visit) const {
        const Cell* cell = CellAt(x, z);
        if (!cell || !(cell->layers & layerMask)) return;
        ForEachEntry(*cell, [&](const Entry& e) {
            if (e.layerBit & layerMask) visit(e.id);
        });
    }

    // Every item on a layer of `layerMask` whose reach over the ground overlaps that of `bounds`,
    // each once: an item is taken in the first cell that both ranges share. `range` must be
    // RangeOf(bounds).
    template <class F>
    void ForEachOverlapping(const CellRange& range, const Bounds& bounds, uint32_t layerMask, F&& visit) const {
        for (int x = range.minX; x <= range.maxX; ++x)
            for (int z = range.minZ; z <= range.maxZ; ++z) {
                const Cell* cell = CellAt(x, z);
                if (!cell || !(cell->layers & layerMask)) continue;
                ForEachEntry(*cell, [&](const Entry& e) {
                    const bool wanted = ((e.layerBit & layerMask) != 0) & (x == std::max(range.minX, e.firstX)) &
                                        (z == std::max(range.minZ, e.firstZ)) & (e.minX <= bounds.max.x) &
                                        (e.maxX >= bounds.min.x) & (e.minZ <= bounds.max.z) & (e.maxZ >= bounds.min.z);
                    if (wanted) visit(e.id);
                });
            }
    }

    // The cells that ever held something (grows only); empty while nothing was inserted.
    const CellRange& Used() const { return used_; }

private:
    static constexpr uint32_t c_NoBlock = ~uint32_t{0};
    static constexpr uint32_t c_BlockEntries = 4;
    // Far enough for any stage, small enough that cell arithmetic never overflows.
    static constexpr float c_MaxCell = 1 << 20;
    // Cells near the origin (the stage) sit in a plain array; the rest in a hash map.
    static constexpr int c_WindowHalf = 64;
    static constexpr int c_WindowSide = 2 * c_WindowHalf;

    // A cell's entries: its first block holds the newest and may be partly filled; the blocks
    // after it are full.
    struct Cell {
        uint32_t first = c_NoBlock;
        uint32_t count = 0;
        uint32_t layers = 0;  // every layer bit of its entries
    };
    struct Block {
        Entry entries[c_BlockEntries];
        uint32_t next;
    };

    static bool InWindow(int x, int z) {
        return x >= -c_WindowHalf && x < c_WindowHalf && z >= -c_WindowHalf && z < c_WindowHalf;
    }
    static size_t WindowIndex(int x, int z) {
        return size_t(x + c_WindowHalf) * c_WindowSide + size_t(z + c_WindowHalf);
    }
    static uint64_t Key(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }
    // How many entries the first block of a cell of `count` holds.
    static uint32_t InFirstBlock(uint32_t count) { return count == 0 ? 0 : (count - 1) % c_BlockEntries + 1; }

    const Cell* CellAt(int x, int z) const {
        if (InWindow(x, z)) return window_.empty() ? nullptr : &window_[WindowIndex(x, z)];
        auto it = far_.find(Key(x, z));
        return it == far_.end() ? nullptr : &it->second;
    }
    Cell& CellForInsert(int x, int z);
    Cell* CellForRemove(int x, int z);

    template <class F>
    void ForEachEntry(const Cell& cell, F&& visit) const {
        uint32_t inBlock = InFirstBlock(cell.count);
        for (uint32_t b = cell.first; b != c_NoBlock; b = blocks_[b].next) {
            const Entry* entries = blocks_[b].entries;
            for (uint32_t i = 0; i < inBlock; ++i) visit(entries[i]);
            inBlock = c_BlockEntries;
        }
    }

    uint32_t TakeBlock();
    void GiveBack(uint32_t block);

    float cellSize_;
    float inverseCellSize_;
    std::vector<Cell> window_;  // made on the first insert
    std::unordered_map<uint64_t, Cell> far_;
    std::vector<Block> blocks_;
    uint32_t freeBlock_ = c_NoBlock;  // the first of the blocks given back, chained through next
    CellRange used_;
};

}  // namespace engine
