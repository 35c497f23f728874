/*
 * Registers one loader per sound; calling a loader decodes the embedded WAV file paired with its
 * name.
 */
#include "game_sounds.h"

#include "content/embedded_files.h"
#include "engine/sdl/wav_clip.h"
#include "shell/asset_names.h"

namespace app {

void RegisterSounds(platform::Engine& engine) {
    const struct {
        const char* name;
        const char* file;
    } clips[] = {
        {Assets::SELECT_SOUND, "audio/select.wav"},
        {Assets::DESELECT_SOUND, "audio/deselect.wav"},
        {Assets::LEVEL_COMPLETED_SOUND, "audio/completed.wav"},
        {Assets::REFUSED_SOUND, "audio/refused.wav"},
    };
    for (const auto& clip : clips) {
        // The row is captured by copy because the table is gone once this function returns, while
        // the loader stays registered.
        engine.RegisterAsset(clip.name, [clip] {
            return platform::sdl::LoadWavClip(clip.name, content::EmbeddedFile(clip.file));
        });
    }
}

}  // namespace app
