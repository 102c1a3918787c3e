// What the audio engine plays through. Paths are resource names as the game gave them
// ("music/mu_gun6.mp3"); a backend that opens files resolves them through FileUtils.
// Volumes are 0..1.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    // Starts an effect; returns its id (never 0), or 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Stops everything and frees what was loaded.
    virtual void end() = 0;
};

}  // namespace engine
