#pragma once

#include <map>
#include <string_view>

namespace content {

// The files of assets/, built into the program so that it needs no install path: the path
// relative to assets/ ("lang/en.json") maps to the file's bytes.
const std::map<std::string_view, std::string_view>& EmbeddedFiles();

// The bytes of one built-in file. Throws ArgumentError naming the path when there is none.
std::string_view EmbeddedFile(std::string_view path);

}  // namespace content
