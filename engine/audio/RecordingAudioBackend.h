// The silent audio backend of headless runs and tests: plays nothing and records every call in
// order, so a test can assert which music and effects the game asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    // One recorded call. `op` is the backend function's name ("playMusic", "playEffect" ...);
    // path, loop and volume are filled where the call has them (volume: the value set, or the
    // effects volume an effect was started with).
    struct Call {
        std::string op;
        std::string path;
        bool loop = false;
        float volume = 0;
        bool operator==(const Call&) const = default;
    };

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void end() override;

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    void record(const std::string& op, const std::string& path = {}, bool loop = false, float volume = 0);
    std::vector<Call> calls_;
    bool musicLoaded_ = false;
    bool musicPlaying_ = false;
    unsigned nextEffect_ = 1;
};

}  // namespace engine
