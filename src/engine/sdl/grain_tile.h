#pragma once

#include <cstdint>
#include <memory>

namespace platform::sdl {

// The noise's grain: square tiles of specks of grey over clear pixels, one tile per step, the
// same in every run. The specks come from a generator of our own seeded by the step, never from
// the game's shared random source.
namespace GrainTile {

// Tile side, in output pixels.
constexpr int kSize = 256;
// One pixel in kDensity is a speck.
constexpr std::uint32_t kDensity = 4;

// The step's tile as kSize × kSize ARGB8888 pixels, row by row: each speck a random grey with
// the opacity as its alpha, every other pixel 0.
std::unique_ptr<std::uint32_t[]> Pixels(int step, std::uint8_t opacity);

}  // namespace GrainTile

}  // namespace platform::sdl
