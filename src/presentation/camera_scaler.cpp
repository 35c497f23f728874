#include "presentation/camera_scaler.h"

void CameraScaler::OnCreate() {
    mainCamera = platform::Camera::Main();
}

void CameraScaler::OnStart() {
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
    float fitted = editorSize_;
    // The width first; then the height too, so nothing of the world rectangle is ever cut off.
    if (2 * fitted * aspect < worldSize.x) {
        fitted = worldSize.x / (2 * aspect);
    }
    if (2 * fitted < worldSize.y) {
        fitted = worldSize.y / 2;
    }
    mainCamera->orthographicSize = fitted;
}
