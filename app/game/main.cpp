/*
 * Hands the program's arguments to RunGame with the content and sounds to register, and returns
 * its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "content/content.h"
#include "game_run.h"
#include "game_sounds.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return app::RunGame(arguments, std::cout, std::cerr, [](platform::Engine& engine) {
        content::Register(engine);
        app::RegisterSounds(engine);
    });
}
