/*
 * Appends each command to a call list and keeps just enough music state to answer isMusicPlaying.
 * Two flags tell paused music from stopped music: pausing clears only the playing flag, while
 * stopping or ending clears both. Queries are not recorded.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::record(const std::string& op, const std::string& path, bool loop, float volume) {
    calls_.push_back({op, path, loop, volume});
}

void RecordingAudioBackend::preloadMusic(const std::string& path) { record("preloadMusic", path); }

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop);
    // Set for any path, since no file is looked up here.
    musicLoaded_ = true;
    musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic() {
    record("stopMusic");
    musicLoaded_ = false;
    musicPlaying_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
    // musicLoaded_ stays set, which is what lets resumeMusic start it again.
    musicPlaying_ = false;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
    // Only music that was started and not stopped can resume.
    musicPlaying_ = musicLoaded_;
}

void RecordingAudioBackend::setMusicVolume(float volume) { record("setMusicVolume", {}, false, volume); }

void RecordingAudioBackend::preloadEffect(const std::string& path) { record("preloadEffect", path); }

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
    record("playEffect", path, loop, volume);
    // Counts up from 1, so 0 stays free to mean that nothing plays; stopping an effect does not
    // free its id for reuse.
    return nextEffect_++;
}

// The id is stored as text in the path field: stopping effect 3 records "3".
void RecordingAudioBackend::stopEffect(unsigned id) { record("stopEffect", std::to_string(id)); }

void RecordingAudioBackend::stopAllEffects() { record("stopAllEffects"); }

void RecordingAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume", {}, false, volume); }

void RecordingAudioBackend::end() {
    record("end");
    musicLoaded_ = false;
    musicPlaying_ = false;
}

}  // namespace engine
