/*
 * Collects the labels of one pass; BeginFrame drops the previous pass's.
 */
#include "engine/headless/headless_overlay.h"

namespace platform {

void HeadlessOverlay::BeginFrame() {
    labels_.clear();
}

void HeadlessOverlay::Label(const OverlayLabel& label) {
    labels_.push_back(label);
}

}  // namespace platform
