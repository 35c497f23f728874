// "WaveTest": the shipped levels one at a time with their answers switched on; the arrow keys
// step through them.
#include "content/content.h"
#include "content/puzzle_pieces.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "platform/ui.h"
#include "shell/scene_names.h"

namespace content {

void RegisterWaveTestScene(platform::Engine& engine) {
    engine.RegisterScene(Scenes::kWaveTestScene, [](platform::Engine& e) {
        BuildTestWavesPieces(e, {10.8f, 19.2f}, {});
        platform::SceneObject& canvas = e.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& help = e.CreateObject("HelpLabel", &canvas);
        AddRect(help, {0.5f, 0}, {0, 80}, {1000, 80});
        AddLabel(help, "wave_test_help", 36);
    });
}

}  // namespace content
