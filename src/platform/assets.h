#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// Base of data assets: editor-authored objects, loaded by name from the built-in resources.
class Asset {
  public:
    virtual ~Asset() = default;
};

}  // namespace platform
