/*
 * Hides a scene change behind a grid of tiles. LoadScene starts a task that enables the canvas,
 * shuffles the tiles, switches them on over several frames, changes the scene, then switches them
 * off and disables the canvas. The tiles come from SpawnCanvasElements and stay in
 * spawnedElements, which the transition walks in both directions.
 */
#include "shell/loading_canvas.h"

#include "core/extensions.h"
#include "platform/engine.h"
#include "platform/errors.h"

void LoadingCanvas::OnCreate() {
    GetEngine().KeepAcrossLoads(Object());
    canvas->SetEnabled(false);
}

std::string LoadingCanvas::CurrentScene() const {
    return GetEngine().ActiveSceneName();
}

void LoadingCanvas::LoadScene(std::string sceneName) {
    StartTask(LoadSequence(std::move(sceneName)));
}

platform::Task LoadingCanvas::LoadSequence(std::string sceneName) {
    canvas->SetEnabled(true);
    Extensions::Shuffle(spawnedElements, GetEngine().Random());
    co_await Visibility(true);
    co_await platform::WaitSeconds(0.05f);
    GetEngine().LoadScene(sceneName);
    co_await platform::WaitSeconds(0.05f);
    co_await Visibility(false);
    co_await platform::WaitSeconds(0.1f);
    canvas->SetEnabled(false);
}

platform::Task LoadingCanvas::Visibility(bool visible) {
    std::int32_t counter = 0;
    // By index: the list may be reshuffled by another transition while this one waits.
    for (std::size_t i = 0; i < spawnedElements.size(); ++i) {
        spawnedElements[i]->Object().SetActive(visible);
        // With 7 tiles and a step of 3, the task waits a frame after the third and sixth tile, and
        // the seventh ends the walk without a wait.
        if (++counter >= onStepElements) {
            counter = 0;
            co_await platform::NextFrame();
        }
    }
}

void LoadingCanvas::SpawnCanvasElements() {
    // The negated comparisons refuse NaN as well. A zero offset would keep the loops below from
    // ever advancing.
    if (!(spawnOffset.x > 0) || !(spawnOffset.y > 0)) {
        throw platform::ArgumentError("The tile grid needs positive offsets");
    }
    // Both ends are included: a size of 100 with an offset of 50 gives positions 0, 50 and 100.
    for (float x = 0; x <= spawnSize.x; x += spawnOffset.x) {
        for (float y = 0; y <= spawnSize.y; y += spawnOffset.y) {
            platform::SceneObject& tile = GetEngine().Instantiate(spawnElementPrefab, &Object());
            auto* rect = tile.GetComponent<platform::UiRect>();
            if (!rect) {
                throw platform::InvalidOperationError(
                    "The tile template '" + spawnElementPrefab.Name() + "' has no UiRect");
            }
            const auto row = static_cast<std::int64_t>(y / spawnOffset.y);
            // Rows count from 0, so the shift goes to rows 1, 3 and so on.
            const float shift = row % 2 == 1 ? evenOffset : 0;
            rect->anchoredPosition = {x - spawnSize.x * 0.5f + shift, y - spawnSize.y * 0.5f};
            spawnedElements.emplace_back(rect);
        }
    }
}

void LoadingCanvas::RemoveSpawnedElements() {
    for (const auto& tile : spawnedElements) {
        if (tile) {
            GetEngine().DestroyNow(tile->Object());
        }
    }
    // The list has to be emptied with the tiles, because Visibility uses its entries without
    // checking them.
    spawnedElements.clear();
}
