// Audio through SDL2_mixer (mp3, ogg, wav). The device opens on first use; music and effects are
// loaded once per path and kept until end(). A file that is missing or does not decode logs
// one line and plays nothing; the game goes on.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    ~SdlMixerAudioBackend() override;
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
    // Opens the audio device once; false (logged once) when there is none.
    bool open();
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    bool opened_ = false;
    bool failed_ = false;
    std::map<std::string, _Mix_Music*> music_;  // nullptr: known to be missing
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: known to be missing
    float musicVolume_ = 1.0f;
};

}  // namespace engine
