/*
 * Copies each submitted frame over the last and counts it.
 */
#include "engine/headless/headless_post_processing.h"

namespace platform {

void HeadlessPostProcessing::Submit(const CommandList& frame) {
    last_ = frame;
    ++submitted_;
}

}  // namespace platform
