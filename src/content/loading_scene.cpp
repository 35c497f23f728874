/*
 * Registers a builder for the loading scene; nothing is created until the engine runs it. The
 * builder makes the controller object, a camera with its post-processing profile, and a canvas
 * with the title as its child. It captures nothing and works on the engine it is handed, so it
 * does not depend on the caller's variables still being alive.
 */
#include "content/content.h"
#include "content/registration.h"
#include "platform/post_processing.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "shell/asset_names.h"
#include "shell/loading_scene_controller.h"
#include "shell/scene_names.h"

namespace content {

void RegisterLoadingScene(platform::Engine& engine) {
    engine.RegisterScene(Scenes::kLoadingScene, [](platform::Engine& e) {
        e.CreateObject("LoadingSceneController").AddComponent<LoadingSceneController>();

        // The picture the noise effect runs over: an empty, black play area.
        platform::SceneObject& camera = e.CreateObject("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<platform::Camera>().backgroundColor = {0, 0, 0, 1};
        camera.AddComponent<platform::PostProcessVolume>().profile =
            e.LoadAsset<platform::PostProcessProfile>(Assets::kLoadingSceneProfile);

        platform::SceneObject& canvas = e.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UiRect>().size = {1080, 1920};
        platform::SceneObject& title = e.CreateObject("Title", &canvas);
        title.AddComponent<platform::UiRect>().size = {900, 200};
        auto& text = title.AddComponent<platform::Text>();
        // Plain text with no translation key, so the title stays the same whatever the language.
        text.text = "Zarvello";
        text.fontSize = 96;
    });
}

}  // namespace content
