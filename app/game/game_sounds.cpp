#include "game_sounds.h"

#include "content/embedded_files.h"
#include "engine/sdl/wav_clip.h"

namespace app {

void RegisterSounds(platform::Engine& engine) {
    const struct {
        const char* name;
        const char* file;
    } clips[] = {
        {"SelectSound", "audio/select.wav"},
        {"DeselectSound", "audio/deselect.wav"},
        {"LevelCompletedSound", "audio/completed.wav"},
    };
    for (const auto& clip : clips) {
        engine.RegisterAsset(clip.name, [clip] {
            return platform::sdl::LoadWavClip(clip.name, content::EmbeddedFile(clip.file));
        });
    }
}

}  // namespace app
