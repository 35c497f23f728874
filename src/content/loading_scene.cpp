#include "content/content.h"
#include "content/registration.h"
#include "platform/ui.h"
#include "shell/loading_scene_controller.h"
#include "shell/scene_names.h"

namespace content {

void RegisterLoadingScene(platform::Engine& engine) {
    engine.RegisterScene(Scenes::LOADING_SCENE, [](platform::Engine& e) {
        e.CreateObject("LoadingSceneController").AddComponent<LoadingSceneController>();

        platform::SceneObject& canvas = e.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UiRect>().size = {1080, 1920};
        platform::SceneObject& title = e.CreateObject("Title", &canvas);
        title.AddComponent<platform::UiRect>().size = {900, 200};
        auto& text = title.AddComponent<platform::Text>();
        text.text = "Zarvello";
        text.fontSize = 96;
    });
}

}  // namespace content
