// The game's music and sound effects. One piece of background music at a time (looping or
// once) and any number of effects, each with a volume of 0..1. Paths are resource names under
// the resource root. Everything goes through a pluggable backend: the recording one (silent,
// the default, used headless and in tests) or SDL2_mixer on the desktop. A missing sound file
// logs one line in the SDL backend and plays nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Replaces the backend (the old one is ended first); nullptr installs a recording backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& path);
    // Plays an effect at the effects volume; returns its id, 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Clamped to 0..1; applies to effects playing now and later.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Stops all sound and frees what the backend loaded (at exit). Volumes are kept.
    void end();

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
