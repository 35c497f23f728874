#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "platform/ui.h"

// The transition overlay: a grid of tiles that switch on a few per frame in random order, cover
// a scene change, and switch off again in the same order. App-wide; survives scene loads, so
// its tasks carry on across the change.
class LoadingCanvas : public platform::Component {
  public:
    platform::Ref<platform::Canvas> canvas;
    platform::Template spawnElementPrefab;
    platform::Vec2 spawnSize;
    platform::Vec2 spawnOffset;
    float evenOffset = 0;
    std::vector<platform::Ref<platform::UiRect>> spawnedElements;
    // Tiles switched per frame; below 1 acts like 1.
    std::int32_t onStepElements = 1;

    // The name of the active scene.
    std::string CurrentScene() const;
    // Starts the load sequence on the overlay and returns at once.
    void LoadScene(std::string sceneName);

    // Editor commands. The grid is centred on the anchor, column by column; both offsets must be
    // positive (ArgumentError otherwise), and the tile template must carry a UiRect.
    void SpawnCanvasElements();
    void RemoveSpawnedElements();

  protected:
    void OnCreate() override;

  private:
    platform::Task LoadSequence(std::string sceneName);
    platform::Task Visibility(bool visible);
};
