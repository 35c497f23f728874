#pragma once

#include <string>

#include "platform/assets.h"
#include "platform/color.h"

namespace platform {

// A picture that images and sprite renderers show, loaded by name like any data asset.
class Sprite : public Asset {
  public:
    explicit Sprite(std::string name, Rgba tint = {1, 1, 1, 1})
        : name(std::move(name)), tint(tint) {}

    std::string name;
    // The picture's own colour, for backends that draw sprites as shaded tiles.
    Rgba tint;
};

}  // namespace platform
