/*
 * A shader is a checked name and pass count, and lookup by name goes through the current engine's
 * asset loading.
 */
#include "platform/shader.h"

#include <utility>

#include "platform/engine.h"
#include "platform/errors.h"

namespace platform {

Shader::Shader(std::string name, int passCount) : name_(std::move(name)), passCount_(passCount) {
    if (name_.empty()) {
        throw ArgumentError("A shader needs a name");
    }
    // Comes after the name check, since its message quotes the name.
    if (passCount_ < 1) {
        throw ArgumentError("The shader \"" + name_ + "\" needs at least one pass, not " +
                            std::to_string(passCount_));
    }
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    return Engine::Current().LoadAsset<Shader>(name);
}

}  // namespace platform
