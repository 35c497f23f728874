/*
 * Runs a morph as a per-frame task, stopping the component's earlier tasks first so that two
 * morphs never draw in turn.
 */
#include "rendering/wave_lerp.h"

#include <utility>

#include "platform/time.h"

void WaveLerp::Lerp(::Wave startWave, ::Wave endWave, float speed, WaveDrawer& drawer) {
    StopAllTasks();
    StartTask(LerpWaveEnumerator(std::move(startWave), std::move(endWave), speed, drawer));
}

platform::Task WaveLerp::LerpWaveEnumerator(::Wave startWave, ::Wave endWave, float speed,
                                            platform::Ref<WaveDrawer> drawer) {
    float progress = 0;
    for (;;) {
        drawer->SetWave(::Wave::Lerp(startWave, endWave, progress));
        // Tested after drawing, so the end is shown: at speed 4 and 0.1 s frames, progress runs 0,
        // 0.4, 0.8, 1.2.
        if (progress >= 1) {
            co_return;
        }
        progress += platform::Time::DeltaTime() * speed;
        co_await platform::NextFrame();
    }
}
