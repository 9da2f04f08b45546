#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/GL.h"
#include "frontend/Texture.h"

namespace frontend {

// Small pictures (texts, UI images) packed into a few large textures, so that what a pass draws
// from them goes in one call instead of one per picture. Each picture sits in a one-texel frame
// of its own edge colours, so smooth filtering at its edges sees what a texture of its own would.
//
// Pictures not used for a while are dropped. Between frames (when no batch holds a place) a page
// that is mostly holes is packed afresh with the pictures it still keeps, so places hold for one
// frame only: ask again each frame. When every page is full, the page used longest ago is
// emptied, as long as nothing on it was used this frame (what a batch still holds is never
// overwritten); a picture that still finds no room, or is larger than a page, gets a texture of
// its own.
class PictureAtlas {
public:
    struct Limits {
        int pageSide = 1024;              // texels; GL ES 3 guarantees 2048
        int maxPages = 4;
        uint64_t keepUnusedFrames = 90;
    };

    // Where a picture is: its texture and the texture coordinates of its corners.
    struct Region {
        GLuint texture = 0;
        glm::vec2 uvMin{0.0f};  // bottom left of the picture
        glm::vec2 uvMax{1.0f};  // top right
        glm::vec2 size{0.0f};   // pixels

        explicit operator bool() const { return texture != 0; }
        // The texture coordinate of a point of the picture, (0, 0) bottom left to (1, 1) top right.
        glm::vec2 Uv(glm::vec2 local) const { return uvMin + (uvMax - uvMin) * local; }
    };

    PictureAtlas() : PictureAtlas(Limits{}) {}
    explicit PictureAtlas(Limits limits);
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    // The picture stored under `key`, marked as used this frame; no region when there is none.
    Region Find(const std::string& key);
    // Stores a picture (rows from the top) under `key`, used this frame, and answers where it is.
    Region Add(const std::string& key, const ImageRgba& picture);
    // Ends a frame: drops what was not used for a while and packs pages full of holes afresh.
    void EndFrame();
    // Forgets every picture.
    void Clear();

    size_t Count() const { return entries_.size(); }
    size_t PageCount() const { return pages_.size(); }
    // Pictures that have a texture of their own.
    size_t LooseCount() const;

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // texels taken from the left
    };
    struct Page {
        Texture texture;
        std::vector<Shelf> shelves;
        int top = 0;       // rows taken by shelves
        int pictures = 0;  // entries stored on it
        uint64_t lastUsed = 0;

        // No shelves and no pictures: room for a fresh packing (its texels are written over).
        void Vacate() {
            shelves.clear();
            top = 0;
            pictures = 0;
        }
    };
    struct Entry {
        Region region;
        int page = -1;  // -1: a texture of its own
        std::unique_ptr<Texture> loose;
        ImageRgba framed;  // what the page holds, to pack it again
        uint64_t lastUsed = 0;
    };

    // A place for a framed picture of this size on the page, or false when it is full.
    bool Place(Page& page, int width, int height, glm::ivec2& at);
    void Empty(int page);
    // Writes the entry's framed picture on its page at `at` and sets its region.
    void Put(Entry& entry, glm::ivec2 at);
    void Repack(int page);
    void Touch(Entry& entry);

    Limits limits_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace frontend
