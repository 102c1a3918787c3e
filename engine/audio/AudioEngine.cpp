/*
 * Forwards each call to the one installed backend and keeps only the two volumes itself. The
 * constructor installs a recording backend and setBackend never leaves the pointer empty, so the
 * forwarding methods use it without a null check.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the assignment, which destroys the old backend.
    backend_->end();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { backend_->preloadMusic(path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { backend_->playMusic(path, loop); }

void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // A volume of 1.5 is stored and passed on as 1, so the getter reports what the backend was
    // given.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) { backend_->preloadEffect(path); }

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    // The stored volume goes along with each effect, so a volume set earlier also reaches effects
    // started later.
    return backend_->playEffect(path, loop, effectsVolume_);
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

// The backend stays installed, so later calls still reach it.
void AudioEngine::end() { backend_->end(); }

}  // namespace engine
