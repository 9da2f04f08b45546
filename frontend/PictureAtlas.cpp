/*
 * Packs small pictures into shared texture pages, using shelves: rows of fixed height filled from
 * the left. Callers try Find first and Add on a miss; Add looks for room on the existing pages,
 * then on a new page, then on one emptied for it, and at last makes a loose texture. Both stamp
 * the entry and its page with the current frame number, which decides what Add may empty and what
 * EndFrame drops. EndFrame may move pictures, so it must run when no region from the frame is
 * still to be drawn.
 */
#include "frontend/PictureAtlas.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {

constexpr int c_Frame = 1;  // texels of edge colour round each picture

// The picture inside a frame of copies of its own edge texels.
ImageRgba Framed(const ImageRgba& picture) {
    ImageRgba framed;
    framed.width = picture.width + 2 * c_Frame;
    framed.height = picture.height + 2 * c_Frame;
    framed.pixels.resize(static_cast<size_t>(framed.width) * static_cast<size_t>(framed.height) * 4);
    for (int y = 0; y < framed.height; ++y) {
        // Clamping repeats the border texels: for a picture 3 wide, the framed columns 0 to 4 read
        // source columns 0, 0, 1, 2, 2.
        const int sy = std::clamp(y - c_Frame, 0, picture.height - 1);
        for (int x = 0; x < framed.width; ++x) {
            const int sx = std::clamp(x - c_Frame, 0, picture.width - 1);
            std::memcpy(&framed.pixels[(static_cast<size_t>(y) * static_cast<size_t>(framed.width) + static_cast<size_t>(x)) * 4],
                        &picture.pixels[(static_cast<size_t>(sy) * static_cast<size_t>(picture.width) + static_cast<size_t>(sx)) * 4],
                        4);
        }
    }
    return framed;
}

}  // namespace

PictureAtlas::PictureAtlas(Limits limits) : limits_(limits) {
    // A side of at least 4 leaves room for a framed 1 x 1 picture, which takes 3 x 3. A page limit
    // of 0 is allowed and gives each picture its own texture.
    limits_.pageSide = std::max(limits_.pageSide, 4 * c_Frame);
    limits_.maxPages = std::max(limits_.maxPages, 0);
}

PictureAtlas::~PictureAtlas() = default;

size_t PictureAtlas::LooseCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& item) { return item.second.page < 0; }));
}

void PictureAtlas::Touch(Entry& entry) {
    entry.lastUsed = frame_;
    // The page carries the newest stamp of its pictures, which keeps Add from emptying it while
    // one of them is in use this frame.
    if (entry.page >= 0) pages_[static_cast<size_t>(entry.page)]->lastUsed = frame_;
}

PictureAtlas::Region PictureAtlas::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return {};
    Touch(it->second);
    return it->second.region;
}

bool PictureAtlas::Place(Page& page, int width, int height, glm::ivec2& at) {
    const int side = limits_.pageSide;
    if (width > side || height > side) return false;
    // the lowest shelf it fits, not much taller than it (so short texts do not fill tall shelves)
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // A picture 20 high accepts shelves from 20 to 34 high (20 + 10 + 4), provided enough
        // width is left.
        if (shelf.height < height || shelf.height > height + height / 2 + 4 || side - shelf.used < width) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // The width was checked against the side above, so a new shelf needs only enough free
        // rows.
        if (side - page.top < height) return false;
        page.shelves.push_back({page.top, height, 0});
        page.top += height;
        // Taken after push_back, which may move the shelves and leave older pointers dangling.
        best = &page.shelves.back();
    }
    at = {best->used, best->y};
    best->used += width;
    return true;
}

void PictureAtlas::Empty(int page) {
    // The entries must go together with the shelves, or Find would hand out places that later
    // pictures overwrite.
    std::erase_if(entries_, [page](const auto& item) { return item.second.page == page; });
    pages_[static_cast<size_t>(page)]->Vacate();
}

PictureAtlas::Region PictureAtlas::Add(const std::string& key, const ImageRgba& picture) {
    // Four bytes per texel are needed. A refused picture leaves the one already stored under the
    // key in place.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        return {};
    if (auto old = entries_.find(key); old != entries_.end()) {
        // Only the count goes down; the old place stays taken on its shelf until the page is
        // vacated or repacked.
        if (old->second.page >= 0) --pages_[static_cast<size_t>(old->second.page)]->pictures;
        entries_.erase(old);
    }
    const int width = picture.width + 2 * c_Frame, height = picture.height + 2 * c_Frame;
    const int side = limits_.pageSide;

    int page = -1;
    glm::ivec2 at{0};
    const bool fitsAPage = width <= side && height <= side;
    for (size_t i = 0; fitsAPage && page < 0 && i < pages_.size(); ++i)
        if (Place(*pages_[i], width, height, at)) page = static_cast<int>(i);
    if (fitsAPage && page < 0 && static_cast<int>(pages_.size()) < limits_.maxPages) {
        auto added = std::make_unique<Page>();
        added->texture.Allocate(side, side);
        pages_.push_back(std::move(added));
        page = static_cast<int>(pages_.size()) - 1;
        // Cannot fail: the page is empty and the framed size was checked against its side.
        Place(*pages_.back(), width, height, at);
    }
    if (fitsAPage && page < 0) {
        // every page is full: empty the one used longest ago, unless all were used this frame
        int oldest = -1;
        for (size_t i = 0; i < pages_.size(); ++i) {
            const Page& candidate = *pages_[i];
            // Regions handed out this frame may still be waiting in a batch, so their page must
            // keep its texels.
            if (candidate.lastUsed >= frame_) continue;
            if (oldest < 0 || candidate.lastUsed < pages_[static_cast<size_t>(oldest)]->lastUsed)
                oldest = static_cast<int>(i);
        }
        if (oldest >= 0) {
            Empty(oldest);
            if (Place(*pages_[static_cast<size_t>(oldest)], width, height, at)) page = oldest;
        }
    }

    Entry entry;
    // Still -1 when no page took the picture, which marks the entry as loose.
    entry.page = page;
    entry.region.size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    if (page >= 0) {
        // The copy lets Repack write the picture again without asking the caller for it; loose
        // entries need none.
        entry.framed = Framed(picture);
        Put(entry, at);
        ++pages_[static_cast<size_t>(page)]->pictures;
    } else {
        entry.loose = std::make_unique<Texture>(picture);
        entry.region.texture = entry.loose->Id();
    }
    auto& stored = entries_[key] = std::move(entry);
    Touch(stored);
    return stored.region;
}

void PictureAtlas::Put(Entry& entry, glm::ivec2 at) {
    Page& home = *pages_[static_cast<size_t>(entry.page)];
    home.texture.Write(at.x, at.y, entry.framed);
    const float texel = 1.0f / static_cast<float>(limits_.pageSide);
    entry.region.texture = home.texture.Id();
    // The region leaves out the frame: a picture 30 wide placed at x = 10 on a 1024 page runs from
    // 11/1024 to 41/1024.
    entry.region.uvMin = glm::vec2(at + c_Frame) * texel;
    entry.region.uvMax = entry.region.uvMin + entry.region.size * texel;
}

void PictureAtlas::Repack(int page) {
    std::vector<Entry*> kept;
    // These pointers stay good because nothing is added to or erased from the map until the loop
    // below is done.
    for (auto& [key, entry] : entries_)
        if (entry.page == page) kept.push_back(&entry);
    // tallest first, so the shelves fill well
    std::sort(kept.begin(), kept.end(), [](const Entry* a, const Entry* b) {
        return a->framed.height != b->framed.height ? a->framed.height > b->framed.height : a->framed.width > b->framed.width;
    });
    Page& packed = *pages_[static_cast<size_t>(page)];
    packed.Vacate();
    for (Entry* entry : kept) {
        glm::ivec2 at{0};
        if (Place(packed, entry->framed.width, entry->framed.height, at)) {
            Put(*entry, at);
            ++packed.pictures;
        } else {
            // A mark of its own, since -1 would make the entry pass for a loose one.
            entry->page = -2;  // no room after all: dropped below, drawn again when next asked for
        }
    }
    std::erase_if(entries_, [](const auto& item) { return item.second.page == -2; });
}

void PictureAtlas::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With a limit of 90, a picture last used in frame 10 survives the end of frame 100 and
        // goes at the end of 101. lastUsed is never ahead of frame_, so the unsigned difference
        // cannot wrap.
        if (frame_ - it->second.lastUsed <= limits_.keepUnusedFrames) {
            ++it;
            continue;
        }
        if (it->second.page >= 0) {
            Page& page = *pages_[static_cast<size_t>(it->second.page)];
            // the last picture gone: the page is packed afresh
            if (--page.pictures == 0) page.Vacate();
        }
        it = entries_.erase(it);
    }
    // a page nearly full of shelves but with less than half of them still in use is packed again
    std::vector<int64_t> keptArea(pages_.size(), 0);
    for (const auto& [key, entry] : entries_)
        if (entry.page >= 0)
            keptArea[static_cast<size_t>(entry.page)] += int64_t{entry.framed.width} * entry.framed.height;
    const int64_t side = limits_.pageSide;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const Page& page = *pages_[i];
        // On a 1024 page this needs shelves down to row 768 or beyond; at exactly 768, the kept
        // framed pictures must cover less than 393216 texels.
        if (page.top * 4 >= side * 3 && keptArea[i] * 2 < page.top * side) Repack(static_cast<int>(i));
    }
    // Moves on last, so until something on them is touched again, all pages count as unused to
    // Add.
    ++frame_;
}

void PictureAtlas::Clear() {
    entries_.clear();
    pages_.clear();
}

}  // namespace frontend
