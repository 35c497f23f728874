/*
 * Hands the arguments after the program name to RunLevelsTool with the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "levels_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunLevelsTool(arguments, std::cout, std::cerr);
}
