#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"

// Grows the main camera's orthographic size from its editor size so that a world rectangle of
// worldSize fits the screen, its width and its height. It fits before the first frame and again
// whenever the screen's size changes (a resized window, a rotated phone); it never shrinks the
// camera below its editor size. A scene laid out for the landscape UI too gives that layout's
// rectangle as landscapeWorldSize: on a landscape screen (UI::Landscape) the camera starts from
// its height instead and fits it.
class CameraScaler : public platform::Component {
  public:
    // Width and height, in world units, that must stay visible; (0, 0) changes nothing.
    platform::Vec2 worldSize;
    // The same on a landscape screen; (0, 0) keeps worldSize and the editor size there too.
    platform::Vec2 landscapeWorldSize;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Fit();

    platform::Ref<platform::Camera> mainCamera;
    float editorSize_ = 0;
    // The screen size the camera was last fitted to.
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};
