#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace platform::sdl {

// Decodes a WAV file held in memory (a built-in asset's bytes) into a clip of float samples at
// the file's own rate and channel count. Needs no SDL subsystem, so a headless run can load the
// same clips. Throws FormatError naming the clip when the bytes are no WAV that SDL reads.
std::shared_ptr<AudioClip> LoadWavClip(std::string name, std::string_view bytes);

}  // namespace platform::sdl
