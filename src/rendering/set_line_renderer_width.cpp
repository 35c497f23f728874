/*
 * Writes one width to both ends of a line, found at creation if none was set.
 */
#include "rendering/set_line_renderer_width.h"

void SetLineRendererWidth::SetWidth(float width) {
    lineRenderer->startWidth = width;
    lineRenderer->endWidth = width;
}

void SetLineRendererWidth::OnCreate() {
    if (!lineRenderer) {
        lineRenderer = GetComponent<platform::LineRenderer>();
    }
}
