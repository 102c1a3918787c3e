// Sound in a page: browsers let a page start audio only after the player touched it, so this
// backend holds SDL_mixer back until unlock() (the runner calls it at the first touch or key).
// Until then it remembers the music the game asked for and starts it on unlock; effects asked
// for before that are not played, and nothing is loaded, so no audio device is opened early.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/sdl/SdlMixerAudioBackend.h"

namespace web {

class WebAudioGate : public engine::AudioBackend {
public:
    WebAudioGate();
    // Opens sound from here on and starts the music that should be playing.
    void unlock();
    bool isUnlocked() const { return unlocked_; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void end() override;

private:
    std::unique_ptr<engine::SdlMixerAudioBackend> mixer_;
    bool unlocked_ = false;
    // The music wanted while still locked.
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace web
