/*
 * Plays music and effects through SDL_mixer. The play and preload calls fetch their sound through
 * music or chunk, which open the device on demand and cache what they load by path. The stop,
 * pause, resume and volume calls leave the mixer alone while the device is closed. After end has
 * freed everything, the next sound opens the device and loads its file again.
 */
#include "engine/platform/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
// Adding a half rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90,
// not 89.
int mixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() { end(); }

bool SdlMixerAudioBackend::open() {
    if (opened_) return true;
    // One failure is final for this object; otherwise each sound would try the device and log
    // again.
    if (failed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("audio: no audio device (%s); playing silently", Mix_GetError());
        failed_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(32);
    // Applies a music volume that was set while the device was still closed.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    opened_ = true;
    return true;
}

_Mix_Music* SdlMixerAudioBackend::music(const std::string& path) {
    if (!open()) return nullptr;
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (!m) log("audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
    // A failed load is stored as well, so later requests neither try the file nor log again.
    music_[path] = m;
    return m;
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& path) {
    if (!open()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) log("audio: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
    chunks_[path] = c;
    return c;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& path) { music(path); }

void SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) return;
    // Here the number counts plays, so 1 is once; in Mix_PlayChannel it counts repeats, so 0 is
    // once. In both -1 goes on until stopped.
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlMixerAudioBackend::stopMusic() {
    if (opened_) Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    if (opened_) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (opened_) Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const { return opened_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (opened_) Mix_VolumeMusic(mixVolume(volume));
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) { chunk(path); }

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With -1 the mixer picks a free channel, and it fails when all are busy.
    if (channel < 0) return 0;
    Mix_Volume(channel, mixVolume(volume));
    // Channel 0 is a real channel while id 0 means that nothing plays, so ids are shifted by one:
    // channel 4 is id 5, and stopEffect takes the one off again.
    return static_cast<unsigned>(channel) + 1;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    if (opened_ && id > 0) Mix_HaltChannel(static_cast<int>(id) - 1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (opened_) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    if (opened_) Mix_Volume(-1, mixVolume(volume));
}

void SdlMixerAudioBackend::end() {
    if (!opened_) return;
    // Playback stops before the sounds are freed, and the sounds are freed before the mixer that
    // made them closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, m] : music_)
        if (m) Mix_FreeMusic(m);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    music_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened_ = false;
}

}  // namespace engine
