#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets.h"

namespace platform {

// A full-screen shader: a data asset known by its name and its number of passes. What each pass
// draws is the backend's program of the same name; headless, nothing is drawn.
class Shader : public Asset {
  public:
    // Throws ArgumentError for an empty name or fewer than one pass.
    explicit Shader(std::string name, int passCount = 1);

    // The shader asset of the current engine with the name, or null when there is none.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    const std::string& Name() const { return name_; }
    int PassCount() const { return passCount_; }

  private:
    std::string name_;
    int passCount_;
};

}  // namespace platform
