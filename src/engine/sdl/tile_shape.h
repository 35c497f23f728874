#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sdl/mesh.h"
#include "platform/color.h"
#include "platform/math.h"

namespace platform::sdl {

// How round a sprite's tile is: the corner radius as a share of half the shorter side.
inline constexpr float kSpriteRoundness = 0.36f;

// A tile with rounded corners, lit a little from the top, with a soft edge about one pixel wide:
// how sprites and the knobs of controls are drawn. `centre` and `size` are output pixels; a
// negative size (a mirrored object) draws the same tile. A roundness of 1 makes a pill, or a
// disc when the tile is square. A fully transparent tile adds nothing. The middle is upright
// rectangles, one for each run of rows of one shading colour, and only the corners and the soft
// edge are triangles, all on whole pixels, as SDL's software renderer fills rectangles fastest.
void AddTile(Mesh& mesh, Vec2 centre, Vec2 size, Rgba colour, float roundness = kSpriteRoundness,
             float alpha = 1);

// The tiles of the frames before, kept while they are drawn: a tile asked for again with the same
// centre, size, colour, roundness and alpha is copied, not made again (making one is most of the
// cost of a frame's picture). Adds exactly what AddTile adds.
class TileCache {
  public:
    void Add(Mesh& mesh, Vec2 centre, Vec2 size, Rgba colour, float roundness = kSpriteRoundness,
             float alpha = 1);
    // Forgets the tiles not asked for since the previous call.
    void EndFrame();

  private:
    using Key = std::array<std::uint32_t, 10>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        // Indices from the tile's first vertex.
        Mesh shape;
        bool used;
    };
    std::unordered_map<Key, Entry, KeyHash> tiles_;
};

}  // namespace platform::sdl
