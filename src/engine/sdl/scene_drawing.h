#pragma once

#include "engine/sdl/frame_picture.h"
#include "engine/sdl/line_strip.h"
#include "engine/sdl/picture_inputs.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/tile_shape.h"
#include "platform/engine.h"

namespace platform::sdl {

// Sets the picture's background to the main camera's and adds the play area seen through it: the
// enabled sprite renderers (as shaded tiles of their colour × their sprite's tint, if any) and
// line renderers of active objects, lower sorting orders first, then in scene tree order. Line
// widths are world units whatever the scale of the line's object; fully transparent ones add
// nothing; the tile and line caches give the tiles and lines. With no main camera the
// background is black and nothing is added. Every component read is added to `inputs`, if any.
void AddScene(FramePicture& picture, const Engine& engine, const ScreenMapping& mapping,
              TileCache& tiles, LineCache& lines, PictureInputs* inputs = nullptr);

}  // namespace platform::sdl
