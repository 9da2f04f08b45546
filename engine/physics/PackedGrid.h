#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// A grid over the ground plane (x, z) built in one go from a list of items, for things that move
// every step: each item is listed once, in the cell of its lowest corner, and the cells are packed
// one after the other in a single array, column by column. A search looks at the cells from its
// own low corner less the widest item up to its high corner: a few runs of neighbouring entries,
// each item met once. So that a few big items do not widen every search of the crowd of small
// ones, the items are packed in two tiers by width, each searched with its own widest item; items
// much wider than a cell are kept in a short list of their own.
class PackedGrid {
public:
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
        for (const Tier& tier : tiers_) tier.ForEachOverlapping(bounds, layerMask, visit);
    }

    // Every item on a layer of `layerMask`, in no particular order: visit(id).
    template <class F>
    void ForEach(uint32_t layerMask, F&& visit) const {
        for (const Entry& e : loose_)
            if (e.layerBit & layerMask) visit(e.id);
        for (const Tier& tier : tiers_)
            for (const Entry& e : tier.entries)
                if (e.layerBit & layerMask) visit(e.id);
    }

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
        void Build(const std::vector<Entry>& items, float cellSize);
        int ColumnOf(float x) const { return Clamped((x - originX) * inverseCell); }
        int RowOf(float z) const { return Clamped((z - originZ) * inverseCell); }

        template <class F>
        void ForEachOverlapping(const Bounds& bounds, uint32_t layerMask, F&& visit) const {
            if (entries.empty()) return;
            const int x0 = std::max(ColumnOf(bounds.min.x - reach), 0);
            const int x1 = std::min(ColumnOf(bounds.max.x), width - 1);
            const int z0 = std::max(RowOf(bounds.min.z - reach), 0);
            const int z1 = std::min(RowOf(bounds.max.z), depth - 1);
            if (x0 > x1 || z0 > z1) return;
            for (int x = x0; x <= x1; ++x) {
                const size_t column = size_t(x) * size_t(depth);
                const uint32_t end = starts[column + size_t(z1) + 1];
                for (uint32_t i = starts[column + size_t(z0)]; i < end; ++i)
                    if (Matches(entries[i], bounds, layerMask)) visit(entries[i].id);
            }
        }
    };

    static constexpr uint32_t c_Nowhere = ~uint32_t{0};
    static constexpr uint32_t c_WideTierBit = uint32_t{1} << 31;  // in indexOf_: the item is in the wide tier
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
    static int Clamped(float cell) {
        constexpr float c_Limit = float(1 << 30);
        const float floored = std::floor(cell);
        if (!(floored > -c_Limit)) return -(1 << 30);  // also NaN
        if (floored > c_Limit) return 1 << 30;
        return static_cast<int>(floored);
    }

    float cellSize_;
    Tier tiers_[2];  // narrow, wide
    std::vector<Entry> staged_;   // added since Clear
    std::vector<Entry> wide_;     // of the build: the wide tier's items
    std::vector<Entry> loose_;    // too wide to pack, or added since the last Finish
    std::vector<uint32_t> indexOf_;  // item id to its place in its tier's entries (c_WideTierBit: the wide tier)
    bool building_ = false;
};

}  // namespace engine
