#pragma once

#include <string>
#include <vector>

namespace content {

// What the house ads say, in the player's language: the game's tips and the size of its level
// list. Empty before the app-wide services exist.
std::vector<std::string> HouseAdMessages();

}  // namespace content
