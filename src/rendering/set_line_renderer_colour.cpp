/*
 * Writes one colour to both ends of a line, looking the line up at creation if none was set.
 */
#include "rendering/set_line_renderer_colour.h"

void SetLineRendererColour::SetColour(platform::Rgba colour) {
    lineRenderer->startColor = colour;
    lineRenderer->endColor = colour;
}

void SetLineRendererColour::OnCreate() {
    if (!lineRenderer) {
        lineRenderer = GetComponent<platform::LineRenderer>();
    }
}
