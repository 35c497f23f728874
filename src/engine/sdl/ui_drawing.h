#pragma once

#include "engine/sdl/frame_picture.h"
#include "engine/sdl/picture_inputs.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/tile_shape.h"
#include "platform/engine.h"

namespace platform::sdl {

// Adds the UI of the loaded scenes over the play area, laid out as UI::ScreenRectOf lays it
// out: canvases by sorting order (each canvas, nested ones too, at its own order; then in scene
// tree order), and on each object, in this order, its Image (colour × sprite tint), the plate of
// a Button without an Image, a Toggle without an Image as a switch, the plate of an InputField
// without an Image, a Slider's track and handle, its Text centred and wrapped in its rectangle
// (under a growing or shrinking parent: the text at its resting size, scaled), and an InputField's
// text from the left with the caret while it has the keyboard. Enabled CanvasGroups multiply the
// alpha of everything below them; controls that take no input show dimmed. Inactive objects,
// disabled components, everything under a disabled canvas and whatever is fully transparent are not
// drawn, nor anything under an opaque image over the whole output (the picture is then covered).
// The text cache gives the widths the caret of a field needs; the tile cache the tiles. Every
// component read is added to `inputs`, if any. With `under`, what lies under the last translucent
// Image over the whole screen (a panel's backdrop) goes there instead, after what it holds, unless
// the picture is covered, so that the host keeps it in an image with the scene while the backdrop
// fades.
void AddUi(FramePicture& picture, const Engine& engine, const ScreenMapping& mapping,
           TextCache& text, TileCache& tiles, PictureInputs* inputs = nullptr,
           FramePicture* under = nullptr);

}  // namespace platform::sdl
