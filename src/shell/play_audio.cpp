/*
 * Hands its clip to the app's audio manager when called.
 */
#include "shell/play_audio.h"

#include "shell/audio_manager.h"
#include "shell/game.h"

void PlayAudio::Play() {
    Game::AudioManager()->Play(clip);
}
