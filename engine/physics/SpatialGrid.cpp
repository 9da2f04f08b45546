/*
 * Keeps each cell's entries in a chain of small blocks from one shared vector, and finds the cell
 * in a flat array near the origin or in a hash map beyond it. Insert writes to the chain's front
 * block, and Remove fills its gap from that same block, so the blocks behind it stay full. A
 * cell's count alone therefore tells where its next entry goes. Blocks are linked by index, so the
 * links survive the vector growing.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize) { Reset(cellSize); }

// The size must not be zero, as its inverse is taken. Every item is forgotten, so callers must
// insert theirs again.
void SpatialGrid::Reset(float cellSize) {
    cellSize_ = cellSize;
    inverseCellSize_ = 1.0f / cellSize;
    window_.clear();
    far_.clear();
    blocks_.clear();
    freeBlock_ = c_NoBlock;
    used_ = CellRange{};
}

CellRange SpatialGrid::RangeOf(const Bounds& bounds) const {
    // With cells of size 1, x from -0.5 to 1.2 covers cells -1 to 1.
    return {CellOf(bounds.min.x), CellOf(bounds.min.z), CellOf(bounds.max.x), CellOf(bounds.max.z)};
}

uint32_t SpatialGrid::TakeBlock() {
    if (freeBlock_ != c_NoBlock) {
        const uint32_t block = freeBlock_;
        freeBlock_ = blocks_[block].next;
        return block;
    }
    blocks_.emplace_back();
    return static_cast<uint32_t>(blocks_.size() - 1);
}

void SpatialGrid::GiveBack(uint32_t block) {
    // This overwrites the block's link, so a caller must read the next block from it first.
    blocks_[block].next = freeBlock_;
    freeBlock_ = block;
}

void SpatialGrid::Insert(uint32_t id, const CellRange& range, const Bounds& bounds, uint32_t layerBit) {
    if (range.IsEmpty()) return;
    const Entry entry{bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z, id, layerBit, range.minX, range.minZ};
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            Cell& cell = CellForInsert(x, z);
            // A count of 5 gives slot 1 of the front block; a count of 4 gives 0, so a new block
            // is needed.
            uint32_t slot = cell.count % c_BlockEntries;
            if (slot == 0) {
                // the first block is full (or there is none): a new one goes in front
                const uint32_t block = TakeBlock();  // may move blocks_, never the cells
                blocks_[block].next = cell.first;
                cell.first = block;
            }
            blocks_[cell.first].entries[slot] = entry;
            ++cell.count;
            cell.layers |= layerBit;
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

// The range must be the one given to Insert, or entries stay behind in the cells it misses.
void SpatialGrid::Remove(uint32_t id, const CellRange& range) {
    for (int x = range.minX; x <= range.maxX; ++x)
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            Cell* cell = CellForRemove(x, z);
            if (!cell || cell->count == 0) continue;
            // one pass finds the item and gathers the layers of the others
            Entry* found = nullptr;
            uint32_t layers = 0;
            uint32_t inBlock = InFirstBlock(cell->count);
            for (uint32_t b = cell->first; b != c_NoBlock; b = blocks_[b].next) {
                Entry* entries = blocks_[b].entries;
                for (uint32_t i = 0; i < inBlock; ++i) {
                    if (!found && entries[i].id == id) {
                        found = &entries[i];
                    } else {
                        layers |= entries[i].layerBit;
                    }
                }
                inBlock = c_BlockEntries;
            }
            if (!found) continue;
            // the newest entry, last in the first block, takes its place
            Block& first = blocks_[cell->first];
            *found = first.entries[InFirstBlock(cell->count) - 1];
            --cell->count;
            // Rebuilt from the remaining entries, since another item may share the removed one's
            // layer bit.
            cell->layers = layers;
            // Going from 5 entries to 4 empties the front block, which held just one.
            if (cell->count % c_BlockEntries == 0) {
                const uint32_t emptied = cell->first;
                cell->first = first.next;
                GiveBack(emptied);
            }
        }
}

SpatialGrid::Cell& SpatialGrid::CellForInsert(int x, int z) {
    // Looking up a missing key creates an empty cell.
    if (!InWindow(x, z)) return far_[Key(x, z)];
    if (window_.empty()) window_.resize(size_t(c_WindowSide) * c_WindowSide);
    return window_[WindowIndex(x, z)];
}

SpatialGrid::Cell* SpatialGrid::CellForRemove(int x, int z) {
    if (InWindow(x, z)) return window_.empty() ? nullptr : &window_[WindowIndex(x, z)];
    auto it = far_.find(Key(x, z));
    return it == far_.end() ? nullptr : &it->second;
}

}  // namespace engine
