// A tile or line taken from its cache is the one AddTile or AddLineStrip makes, vertex for
// vertex, wherever in the mesh it lands, and one no longer asked for is made afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/sdl/line_strip.h"
#include "engine/sdl/mesh.h"
#include "engine/sdl/tile_shape.h"

namespace {

using platform::Rgba;
using platform::Vec2;
using platform::sdl::Mesh;

struct TileArgs {
    Vec2 centre;
    Vec2 size;
    Rgba colour;
    float roundness;
    float alpha;
};

const TileArgs kTiles[] = {
    {{100.5f, 200.25f}, {80, 60}, {0.2f, 0.5f, 0.9f, 1}, platform::sdl::kSpriteRoundness, 1},
    {{30, 40}, {12, 12}, {1, 1, 1, 0.6f}, 1, 0.5f},
    {{300, 10}, {-50, 20}, {0.9f, 0.1f, 0.1f, 1}, 0, 1},
    // Adds nothing: fully transparent.
    {{10, 10}, {20, 20}, {1, 1, 1, 0}, 0.3f, 1},
};

bool SameMesh(const Mesh& a, const Mesh& b) {
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(),
                                              a.vertices.size() * sizeof(SDL_Vertex)) == 0);
}

// Every tile of the table after a triangle already in the mesh, made directly.
Mesh Made() {
    Mesh mesh;
    mesh.Triangle(mesh.Add({0, 0}, {1, 2, 3, 4}), mesh.Add({5, 0}, {1, 2, 3, 4}),
                  mesh.Add({0, 5}, {1, 2, 3, 4}));
    for (const TileArgs& tile : kTiles) {
        platform::sdl::AddTile(mesh, tile.centre, tile.size, tile.colour, tile.roundness,
                               tile.alpha);
    }
    return mesh;
}

Mesh Cached(platform::sdl::TileCache& cache) {
    Mesh mesh;
    mesh.Triangle(mesh.Add({0, 0}, {1, 2, 3, 4}), mesh.Add({5, 0}, {1, 2, 3, 4}),
                  mesh.Add({0, 5}, {1, 2, 3, 4}));
    for (const TileArgs& tile : kTiles) {
        cache.Add(mesh, tile.centre, tile.size, tile.colour, tile.roundness, tile.alpha);
    }
    return mesh;
}

TEST(TileCache, AddsWhatAddTileAddsWhetherItMakesTheTileOrCopiesIt) {
    const Mesh made = Made();
    platform::sdl::TileCache cache;
    EXPECT_TRUE(SameMesh(Cached(cache), made)) << "made in the cache";
    cache.EndFrame();
    EXPECT_TRUE(SameMesh(Cached(cache), made)) << "copied from the cache";
    cache.EndFrame();
    cache.EndFrame();
    EXPECT_TRUE(SameMesh(Cached(cache), made)) << "made again after a frame without them";

    // A tile a bit away is another tile, not the cached one.
    Mesh moved;
    cache.Add(moved, {100.75f, 200.25f}, {80, 60}, {0.2f, 0.5f, 0.9f, 1});
    Mesh direct;
    platform::sdl::AddTile(direct, {100.75f, 200.25f}, {80, 60}, {0.2f, 0.5f, 0.9f, 1});
    EXPECT_TRUE(SameMesh(moved, direct));
}

struct LineArgs {
    std::vector<Vec2> points;
    platform::sdl::LineStyle style;
};

const LineArgs kLines[] = {
    {{{10, 10}, {50, 80}, {120, 60}}, {4, 4, {1, 1, 1, 1}, {1, 1, 1, 1}}},
    {{{10, 10}, {50, 80}, {120, 60}}, {4, 2, {1, 0, 0, 1}, {0, 0, 1, 0.5f}, 0.8f}},
    // The same style through other points.
    {{{10, 10}, {50, 80}, {120, 61}}, {4, 4, {1, 1, 1, 1}, {1, 1, 1, 1}}},
    // Adds nothing: too few points.
    {{{5, 5}}, {3, 3, {1, 1, 1, 1}, {1, 1, 1, 1}}},
};

Mesh LinesMade(platform::sdl::LineCache* cache) {
    Mesh mesh;
    mesh.Triangle(mesh.Add({0, 0}, {1, 2, 3, 4}), mesh.Add({5, 0}, {1, 2, 3, 4}),
                  mesh.Add({0, 5}, {1, 2, 3, 4}));
    for (const LineArgs& line : kLines) {
        if (cache) {
            cache->Add(mesh, line.points, line.style);
        } else {
            platform::sdl::AddLineStrip(mesh, line.points, line.style);
        }
    }
    return mesh;
}

TEST(LineCache, AddsWhatAddLineStripAddsWhetherItMakesTheLineOrCopiesIt) {
    const Mesh made = LinesMade(nullptr);
    platform::sdl::LineCache cache;
    EXPECT_TRUE(SameMesh(LinesMade(&cache), made)) << "made in the cache";
    cache.EndFrame();
    EXPECT_TRUE(SameMesh(LinesMade(&cache), made)) << "copied from the cache";
    cache.EndFrame();
    cache.EndFrame();
    EXPECT_TRUE(SameMesh(LinesMade(&cache), made)) << "made again after a frame without them";
}

}  // namespace
