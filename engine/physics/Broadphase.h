#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/MathUtils.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PackedGrid.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

// Where the colliders of a world are, for the pair search and the queries. Colliders that keep
// still (fire patches, pick-ups, walls) rest in a grid that changes only when one of them comes,
// goes or moves. Those that moved at the last commit (monsters, shots, the firefighter) are packed
// into a second grid built afresh at each commit, in cells half as wide: a sort of the movers
// costs far less than taking each out of a shared grid and putting it back, and a crowd is
// searched through a few runs of neighbouring entries. Colliders too big for a grid (the ground)
// are kept in a list that every search looks at.
//
// Items are ids chosen by the caller (the world's slots). Set and Remove may come at any time;
// the grids follow the Sets at the next Commit, and searches see the state of the last Commit.
class Broadphase {
public:
    enum class Place : uint8_t { None, Resting, Moving, Large };

    // Colliders covering more cells than this are kept out of the grids.
    static constexpr int64_t c_LargeCellCount = 1024;

    explicit Broadphase(float cellSize = SpatialGrid::c_DefaultCellSize);

    float CellSize() const { return resting_.CellSize(); }
    // Changes the cell size; every item is placed again at the next Commit.
    void SetCellSize(float cellSize);

    // Puts an item in, or gives its new bounds or layer bit; it counts as moving until a commit
    // settles it.
    void Set(uint32_t id, const Bounds& bounds, uint32_t layerBit);
    // Takes an item out at once.
    void Remove(uint32_t id);

    // Brings the grids up to date with the Sets since the last commit. A settling commit (one per
    // step) also lays to rest the moving items that were not Set since the last settling commit,
    // so right after it the moving items are exactly those Set since the one before.
    void Commit(bool settle);

    Place PlaceOf(uint32_t id) const { return id < items_.size() ? items_[id].place : Place::None; }
    size_t MovingCount() const { return movers_.size(); }

    // What the searches of the moving items read since the last ResetSearchCounts: searches of a
    // packed tier and the entries they looked at (for benchmarks).
    const PackedGrid::SearchCounts& MovingSearchCounts() const { return moving_.Counts(); }
    void ResetSearchCounts() { moving_.ResetCounts(); }

    // Every item on a layer of `layerMask` whose bounds overlap `bounds`, each once, with where
    // it sits: visit(id, place).
    template <class F>
    void Query(const Bounds& bounds, uint32_t layerMask, F&& visit) const {
        if (!layerMask) return;
        for (uint32_t id : large_) {
            const Item& item = items_[id];
            if ((item.layerBit & layerMask) && item.bounds.Overlaps(bounds)) visit(id, Place::Large);
        }
        const CellRange range = resting_.RangeOf(bounds);
        if (range.Count() > static_cast<int64_t>(gridCount_)) {
            // wider than there are items: looking at each is cheaper than walking the cells
            for (uint32_t id = 0; id < items_.size(); ++id) {
                const Item& item = items_[id];
                if ((item.place == Place::Resting || item.place == Place::Moving) && (item.layerBit & layerMask) &&
                    item.bounds.Overlaps(bounds))
                    visit(id, item.place);
            }
            return;
        }
        resting_.ForEachOverlapping(range, bounds, layerMask, [&](uint32_t id) { visit(id, Place::Resting); });
        moving_.ForEachOverlapping(bounds, layerMask, [&](uint32_t id) { visit(id, Place::Moving); });
    }

    // Every item on a layer of `layerMask` that a ray from `origin` along the unit `direction`
    // may meet within `maxDistance`, each once: the large ones, those moving, then the resting
    // ones in the cells the ray crosses, nearest cells first: visit(id). The visitor may lower
    // `maxDistance` as it finds hits; cells beyond it are left.
    template <class F>
    void Raycast(vec3 origin, vec3 direction, float& maxDistance, uint32_t layerMask, F&& visit) {
        if (!layerMask) return;
        const uint32_t stamp = ++stamp_;
        auto once = [&](uint32_t id) {
            Item& item = items_[id];
            if (item.stamp == stamp) return;
            item.stamp = stamp;
            visit(id);
        };
        for (uint32_t id : large_)
            if (items_[id].layerBit & layerMask) once(id);
        moving_.ForEach(layerMask, once);
        ForEachRayCell(origin, direction, maxDistance,
                       [&](int x, int z) { resting_.ForEachInCell(x, z, layerMask, once); });
    }

private:
    struct Item {
        Bounds bounds;
        CellRange cells;  // where it is listed in its grid
        uint32_t layerBit = 0;
        uint32_t movingIndex = 0;  // in movers_ while it moves
        uint32_t stamp = 0;        // of the last ray that looked at it
        Place place = Place::None;
        bool present = false;
        bool pending = false;  // Set since the last commit
        bool stirred = false;  // Set since the last settling commit
    };

    void Leave(uint32_t id);  // out of the structure it is in, with no new place
    void StartMoving(uint32_t id);
    void StopMoving(uint32_t id);
    template <class F>
    void ForEachRayCell(vec3 origin, vec3 direction, float& maxDistance, F&& visitCell) const;

    std::vector<Item> items_;
    std::vector<uint32_t> pending_;
    std::vector<uint32_t> arrivals_;  // of one commit: items that start moving
    std::vector<uint32_t> movers_;
    std::vector<uint32_t> large_;
    size_t gridCount_ = 0;  // items in either grid
    uint32_t stamp_ = 0;
    SpatialGrid resting_;
    PackedGrid moving_;
};

template <class F>
void Broadphase::ForEachRayCell(vec3 origin, vec3 direction, float& maxDistance, F&& visitCell) const {
    // the stretch of the ray over the part of the grid that ever held something
    const CellRange& used = resting_.Used();
    if (used.IsEmpty()) return;
    const float size = resting_.CellSize();
    const float lo[2] = {used.minX * size, used.minZ * size};
    const float hi[2] = {(used.maxX + 1) * size, (used.maxZ + 1) * size};
    const float o[2] = {origin.x, origin.z};
    const float d[2] = {direction.x, direction.z};
    constexpr float c_Flat = 1e-9f;

    float tStart = 0.0f;
    float tEnd = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < c_Flat) {
            if (o[i] < lo[i] || o[i] > hi[i]) return;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        tStart = std::max(tStart, std::min(t1, t2));
        tEnd = std::min(tEnd, std::max(t1, t2));
    }
    if (tStart > tEnd || tStart > maxDistance) return;

    const int first[2] = {used.minX, used.minZ};
    const int last[2] = {used.maxX, used.maxZ};
    int cell[2], step[2];
    float tNext[2], tDelta[2];
    for (int i = 0; i < 2; ++i) {
        float at = o[i] + d[i] * tStart;
        cell[i] = std::clamp(resting_.CellOf(at), first[i], last[i]);
        if (std::abs(d[i]) < c_Flat) {
            step[i] = 0;
            tNext[i] = tDelta[i] = std::numeric_limits<float>::infinity();
        } else {
            step[i] = d[i] > 0.0f ? 1 : -1;
            float boundary = (cell[i] + (step[i] > 0 ? 1 : 0)) * size;
            tNext[i] = (boundary - o[i]) / d[i];
            tDelta[i] = size / std::abs(d[i]);
        }
    }
    int64_t budget = int64_t(last[0] - first[0] + 1) + int64_t(last[1] - first[1] + 1) + 2;
    float tCell = tStart;
    while (budget-- > 0) {
        if (tCell > maxDistance) return;  // nothing nearer can lie in cells further on
        visitCell(cell[0], cell[1]);
        int axis = tNext[0] < tNext[1] ? 0 : 1;
        if (!std::isfinite(tNext[axis])) return;
        tCell = tNext[axis];
        if (tCell > tEnd) return;
        cell[axis] += step[axis];
        tNext[axis] += tDelta[axis];
        if (cell[axis] < first[axis] || cell[axis] > last[axis]) return;
    }
}

}  // namespace engine
