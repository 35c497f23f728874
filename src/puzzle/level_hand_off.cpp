/*
 * Deals a level out by walking over the buttons rather than the waves, so each button either gets
 * a wave or is hidden: with 3 waves and 5 buttons, buttons 3 and 4 are hidden.
 */
#include "puzzle/level_hand_off.h"

#include <cstddef>

void HandOutLevel(const WavesLevel& level, const std::vector<platform::Ref<WaveButton>>& buttons,
                  WaveDrawer& sumDrawer, WaveDrawer& targetDrawer) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->Object().SetActive(i < level.waves.size());
        if (i < level.waves.size()) {
            buttons[i]->SetWave(level.waves[i]);
        }
    }
    targetDrawer.SetWave(level.answer);
    sumDrawer.SetWave(Wave(level.answer.Length()));
}
