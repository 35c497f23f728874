/*
 * Forwards a button press straight to the app-wide back manager.
 */
#include "shell/back_button.h"

#include "shell/back_manager.h"
#include "shell/game.h"

namespace BranticInc {

void BackButton::Rise() {
    Game::BackManager()->Rise();
}

}  // namespace BranticInc
