#pragma once

#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"

// Gives a whole line one width. Without a line set, it styles the line on its own object.
class SetLineRendererWidth : public platform::Component {
  public:
    platform::Ref<platform::LineRenderer> lineRenderer;

    // Sets the line's start and end width.
    void SetWidth(float width);

  protected:
    void OnCreate() override;
};
