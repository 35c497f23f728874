/*
 * Looks up a built-in file by its exact path and turns a missing entry into an error that names
 * it.
 */
#include <string>

#include "content/embedded_files.h"
#include "platform/errors.h"

namespace content {

std::string_view EmbeddedFile(std::string_view path) {
    const auto& files = EmbeddedFiles();
    auto found = files.find(path);
    if (found == files.end()) {
        throw platform::ArgumentError("No built-in file \"" + std::string(path) + "\"");
    }
    return found->second;
}

}  // namespace content
