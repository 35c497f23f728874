/*
 * Ties the noise settings to their renderer under the effect's menu name.
 */
#include "presentation/noise.h"

#include "presentation/noise_post_process.h"

void Noise::Register() {
    platform::PostProcessing::RegisterEffect<Noise, NoisePostProcess>(
        {.event = platform::PostProcessEvent::AfterStack, .menuItem = kMenuItem});
}
