/*
 * Pairs registration with unregistration, so enabling again puts the receiver back at the end of
 * the list.
 */
#include "shell/back_listener.h"

#include "shell/back_manager.h"
#include "shell/game.h"

namespace BranticInc {

void BackListener::OnEnable() {
    Game::BackManager()->Register(*this);
}

void BackListener::OnDisable() {
    Game::BackManager()->Unregister(*this);
}

}  // namespace BranticInc
