#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The level tools' texts in the player's language. "{1}", "{2}", … in the message become the
// arguments in order; with a count the message takes its plural form and "{0}" is the count.
// Without a language controller, or for a key the language file lacks, the key itself, so a
// missing text shows on screen rather than a blank.
std::string ToolText(std::string_view key, const std::vector<std::string>& arguments = {});
std::string ToolText(std::string_view key, std::int64_t count,
                     const std::vector<std::string>& arguments = {});
