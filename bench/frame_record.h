#pragma once

// The file tools/bench-frame.sh passes from the recorder (bench/frame_recorder.cpp, preloaded
// into the game) to the raw program (bench/raw_frame.cpp): every SDL drawing call of a run, in
// order, with what it was given. Textures are named by the number the game's run knew them by
// and carry their pixels, so the raw program makes the same ones. All numbers in the machine's
// own byte order; the file never leaves the run that writes it.

#include <cstdint>

namespace frame_record {

enum class Op : std::uint8_t {
    // id, format, access, width, height, whether pixels follow, then width × height × 4 bytes.
    Texture = 1,
    // id, whether a rectangle follows, the rectangle, width, height, then the pixels.
    Update,
    // id
    Destroy,
    // id, 0 for the window
    Target,
    // r, g, b, a
    DrawColour,
    // blend mode
    DrawBlend,
    Clear,
    // whether a rectangle follows, the rectangle
    Fill,
    // whether a rectangle follows, the rectangle
    Clip,
    // texture id, vertex count, the vertices, index count (-1: none), the indices; with indices,
    // only the vertices they name, numbered in the order first named
    Geometry,
    // texture id, whether a source follows, the source, whether a target follows, the target
    Copy,
    // the same with a target in floats
    CopyF,
    // texture id, r, g, b
    ColourMod,
    // texture id, a
    AlphaMod,
    // texture id, blend mode
    TextureBlend,
    // the frame is shown
    Present,
    // whether a rectangle follows, the rectangle in floats
    FillF,
};

}  // namespace frame_record
