#include "content/registration.h"
#include "platform/ui.h"
#include "shell/game_data.h"

namespace content {

// The puzzle scene. Until the puzzle is authored it holds its canvas only.
void RegisterWavesScene(platform::Engine& engine) {
    engine.RegisterScene(Scenes::WAVES_SCENE, [](platform::Engine& e) {
        platform::SceneObject& canvas = e.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UiRect>().size = {1080, 1920};
    });
}

}  // namespace content
