/*
 * Picks the camera size that shows the whole chosen world rectangle and redoes it when the
 * screen's pixel size differs from the one last fitted.
 */
#include "presentation/camera_scaler.h"

#include "platform/ui.h"

void CameraScaler::OnCreate() {
    mainCamera = platform::Camera::Main();
}

void CameraScaler::OnStart() {
    // Read before Fit overwrites it, so later fits start from the scene's own size and can shrink
    // back to it.
    editorSize_ = mainCamera->orthographicSize;
    Fit();
}

void CameraScaler::OnUpdate() {
    if (platform::Screen::Width() != fittedWidth_ || platform::Screen::Height() != fittedHeight_) {
        Fit();
    }
}

void CameraScaler::Fit() {
    fittedWidth_ = platform::Screen::Width();
    fittedHeight_ = platform::Screen::Height();
    const float aspect = mainCamera->Aspect();
    const bool landscape =
        platform::UI::Landscape() && landscapeWorldSize.x > 0 && landscapeWorldSize.y > 0;
    const platform::Vec2 world = landscape ? landscapeWorldSize : worldSize;
    float fitted = landscape ? landscapeWorldSize.y / 2 : editorSize_;
    // The width first; then the height too, so nothing of the world rectangle is ever cut off.
    if (2 * fitted * aspect < world.x) {
        // World 10 x 16 at aspect 0.5 from size 5 shows a width of 5, so the size becomes 10.
        fitted = world.x / (2 * aspect);
    }
    if (2 * fitted < world.y) {
        fitted = world.y / 2;
    }
    mainCamera->orthographicSize = fitted;
}
