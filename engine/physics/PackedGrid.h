#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// A grid over the ground plane (x, z) built in one go from a list of items, for things that move
// every step: each item is listed once, in the cell of its lowest corner, and the cells are packed
// one after the other in a single array, column by column. A search looks at the cells from its
// own low corner less the widest item up to its high corner: a few runs of neighbouring entries,
// each item met once. Each layer is packed on its own, so a search reads only the packings of the
// layers it wants: the monsters' searches do not read the shots, and a shot's search for the
// firefighter does not read the crowd. So that a few big items do not widen every search of the
// crowd of small ones, a layer's items are packed in two tiers by width, each searched with its
// own widest item; items much wider than a cell, or on no single layer, are kept in a short list
// of their own.
class PackedGrid {
public:
    // How much the searches of the packed tiers read: searches made, entries looked at.
    struct SearchCounts {
        uint64_t searches = 0;
        uint64_t scanned = 0;
    };

    explicit PackedGrid(float cellSize);

    float CellSize() const { return cellSize_; }
    void SetCellSize(float cellSize);

    // Building: Clear, Add every item, Finish. Searches see the last finished build and the items
    // added since.
    void Clear();
    void Add(uint32_t id, const Bounds& bounds, uint32_t layerBit);
    void Finish();
    // Takes an item out until the next build.
    void Remove(uint32_t id);

    // Every item on a layer of `layerMask` whose bounds overlap `bounds`, each once: visit(id).
    template <class F>
    void ForEachOverlapping(const Bounds& bounds, uint32_t layerMask, F&& visit) const {
        for (const Entry& e : loose_)
            if (Matches(e, bounds, layerMask)) visit(e.id);
        for (uint32_t layers = layerMask & packedLayers_; layers != 0; layers &= layers - 1) {
            const Tier* tiers = &tiers_[2 * LayerOf(layers)];
            tiers[0].ForEachOverlapping(bounds, layerMask, counts_, visit);
            tiers[1].ForEachOverlapping(bounds, layerMask, counts_, visit);
        }
    }

    // Every item on a layer of `layerMask`, in no particular order: visit(id).
    template <class F>
    void ForEach(uint32_t layerMask, F&& visit) const {
        for (const Entry& e : loose_)
            if (e.layerBit & layerMask) visit(e.id);
        for (uint32_t layers = layerMask & packedLayers_; layers != 0; layers &= layers - 1)
            for (int t = 0; t < 2; ++t)
                for (const Entry& e : tiers_[2 * LayerOf(layers) + t].entries)
                    if (e.layerBit & layerMask) visit(e.id);
    }

    const SearchCounts& Counts() const { return counts_; }
    void ResetCounts() { counts_ = {}; }

private:
    struct Entry {
        vec3 min;
        uint32_t id;
        vec3 max;
        uint32_t layerBit;  // 0 once taken out
    };

    // One packing: its cells, and the widest item in them.
    struct Tier {
        float inverseCell = 1.0f;
        float originX = 0.0f, originZ = 0.0f;
        float reach = 0.0f;
        int width = 0, depth = 0;  // columns (x) and rows (z)
        std::vector<Entry> entries;   // packed cell by cell
        std::vector<uint32_t> starts;  // where each cell's entries begin, and one past the last

        void Empty() {
            entries.clear();
            width = depth = 0;
            reach = 0.0f;
        }
        // Packs `items`, in cells of `cellSize` or bigger when they spread too wide or too thin.
        void Build(std::span<const Entry> items, float cellSize);
        int ColumnOf(float x) const { return Clamped((x - originX) * inverseCell); }
        int RowOf(float z) const { return Clamped((z - originZ) * inverseCell); }

        template <class F>
        void ForEachOverlapping(const Bounds& bounds, uint32_t layerMask, SearchCounts& counts, F&& visit) const {
            if (entries.empty()) return;
            const int x0 = std::max(ColumnOf(bounds.min.x - reach), 0);
            const int x1 = std::min(ColumnOf(bounds.max.x), width - 1);
            const int z0 = std::max(RowOf(bounds.min.z - reach), 0);
            const int z1 = std::min(RowOf(bounds.max.z), depth - 1);
            if (x0 > x1 || z0 > z1) return;
            ++counts.searches;
            for (int x = x0; x <= x1; ++x) {
                const size_t column = size_t(x) * size_t(depth);
                const uint32_t begin = starts[column + size_t(z0)];
                const uint32_t end = starts[column + size_t(z1) + 1];
                counts.scanned += end - begin;
                for (uint32_t i = begin; i < end; ++i)
                    if (Matches(entries[i], bounds, layerMask)) visit(entries[i].id);
            }
        }
    };

    static constexpr int c_Layers = 32;
    // Where a packed item is: its tier (two per layer: narrow, wide) and its place in the entries.
    struct PackedAt {
        uint32_t at = 0;
        uint32_t tier = 0;
    };

    // Items at most this many cells wide make the narrow tier; the rest up to c_MaxCellsWide the
    // wide one; wider items are kept loose.
    static constexpr float c_NarrowCellsWide = 2.0f;
    static constexpr float c_MaxCellsWide = 4.0f;
    // More cells than this, or than this many per item, and the build takes bigger cells: a
    // sparse field gains nothing from small ones and would pay for sorting into them.
    static constexpr int64_t c_MaxCells = int64_t{1} << 18;
    static constexpr int64_t c_CellsPerItem = 8;

    // Without early outs: in a crowd most entries fail on some axis, and a branch per axis
    // mispredicts more often than not.
    static bool Matches(const Entry& e, const Bounds& b, uint32_t layerMask) {
        return ((e.layerBit & layerMask) != 0) & (e.min.x <= b.max.x) & (e.max.x >= b.min.x) &
               (e.min.z <= b.max.z) & (e.max.z >= b.min.z) & (e.min.y <= b.max.y) & (e.max.y >= b.min.y);
    }
    static int LayerOf(uint32_t layers) { return std::countr_zero(layers); }
    static int Clamped(float cell) {
        constexpr float c_Limit = float(1 << 30);
        const float floored = std::floor(cell);
        if (!(floored > -c_Limit)) return -(1 << 30);  // also NaN
        if (floored > c_Limit) return 1 << 30;
        return static_cast<int>(floored);
    }

    float cellSize_;
    Tier tiers_[2 * c_Layers];    // of each layer: narrow, wide
    uint32_t packedLayers_ = 0;   // the layers with an item in their tiers
    std::vector<Entry> staged_;   // added since Clear
    std::vector<Entry> sorted_;   // of the build: the packed items by tier
    std::vector<uint32_t> tierStarts_;  // of the build: where each tier's items begin in sorted_
    std::vector<uint8_t> tierOf_;       // of the build: the tier of each item staged
    std::vector<Entry> loose_;    // too wide to pack, on no single layer, or added since the last Finish
    std::vector<PackedAt> placeOf_;  // item id to where it is packed
    mutable SearchCounts counts_;
    bool building_ = false;
};

}  // namespace engine
