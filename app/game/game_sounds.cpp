/*
 * Ties each sound name to a loader that decodes its embedded WAV file.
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
        {Assets::kSelectSound, "audio/select.wav"},
        {Assets::kDeselectSound, "audio/deselect.wav"},
        {Assets::kLevelCompletedSound, "audio/completed.wav"},
        {Assets::kRefusedSound, "audio/refused.wav"},
    };
    for (const auto& clip : clips) {
        // The loader copies `clip`, two pointers, because the table is gone once this function
        // returns and the engine keeps the loader.
        engine.RegisterAsset(clip.name, [clip] {
            return platform::sdl::LoadWavClip(clip.name, content::EmbeddedFile(clip.file));
        });
    }
}

}  // namespace app
