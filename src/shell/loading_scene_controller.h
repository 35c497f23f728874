#pragma once

#include "platform/scene.h"
#include "platform/task.h"

// The first scene's controller: after a short pause it bootstraps the app and opens the puzzle.
class LoadingSceneController : public platform::Component {
  protected:
    void OnStart() override;

  private:
    platform::Task StartGame();
};
