#pragma once

#include "platform/color.h"
#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"

// Gives a whole line one colour. Without a line set, it styles the line on its own object.
class SetLineRendererColour : public platform::Component {
  public:
    platform::Ref<platform::LineRenderer> lineRenderer;
    platform::Rgba colour;

    // Sets the line's start and end colour; `colour` keeps the authored value.
    void SetColour(platform::Rgba colour);
    // Back to the authored colour.
    void ApplyColour() { SetColour(colour); }

  protected:
    void OnCreate() override;
};
