#include "presentation/camera_scaler.h"

void CameraScaler::OnCreate() {
    mainCamera = platform::Camera::Main();
}

void CameraScaler::OnStart() {
    const float size = mainCamera->orthographicSize;
    const float aspect = mainCamera->Aspect();
    const float height = 2 * size;
    const float width = height * aspect;
    float fitted = size;
    // The width decides first; once it fits, the height is not looked at again.
    if (width < worldSize.x) {
        fitted = worldSize.x / (2 * aspect);
    } else if (height < worldSize.y) {
        fitted = worldSize.y / 2;
    }
    mainCamera->orthographicSize = fitted;
}
