#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"

// Grows the main camera's orthographic size once, before the first frame, so that a world
// rectangle of worldSize fits the screen: the width first, then the height. It never shrinks
// the camera and does not refit when the screen changes later.
class CameraScaler : public platform::Component {
  public:
    // Width and height, in world units, that must stay visible; (0, 0) changes nothing.
    platform::Vec2 worldSize;

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    platform::Ref<platform::Camera> mainCamera;
};
