/*
 * Passes sound calls to the mixer once unlocked_ is set. Before that, music calls only edit a
 * record of path, loop and pause, which unlock() replays once. Volumes are recorded in both
 * states, so unlock() hands over the latest ones.
 */
#include "WebAudioGate.h"

namespace web {

WebAudioGate::WebAudioGate() : mixer_(std::make_unique<engine::SdlMixerAudioBackend>()) {}

void WebAudioGate::unlock() {
    if (unlocked_) return;
    unlocked_ = true;
    // Volumes go first, so the track does not start at a level the game has already changed.
    mixer_->setMusicVolume(musicVolume_);
    mixer_->setEffectsVolume(effectsVolume_);
    if (!musicPath_.empty()) {
        mixer_->playMusic(musicPath_, musicLoop_);
        // Started, then paused, so that a later resumeMusic(), which now goes straight to the
        // mixer, has a track to resume.
        if (musicPaused_) mixer_->pauseMusic();
    }
    musicPath_.clear();
}

void WebAudioGate::preloadMusic(const std::string& path) {
    if (unlocked_) mixer_->preloadMusic(path);
}

void WebAudioGate::playMusic(const std::string& path, bool loop) {
    if (unlocked_) return mixer_->playMusic(path, loop);
    musicPath_ = path;
    musicLoop_ = loop;
    // A new track drops the old one's pause: play A, pause, play B leaves B due to sound on
    // unlock.
    musicPaused_ = false;
}

void WebAudioGate::stopMusic() {
    if (unlocked_) return mixer_->stopMusic();
    musicPath_.clear();
}

void WebAudioGate::pauseMusic() {
    if (unlocked_) return mixer_->pauseMusic();
    musicPaused_ = true;
}

void WebAudioGate::resumeMusic() {
    if (unlocked_) return mixer_->resumeMusic();
    musicPaused_ = false;
}

bool WebAudioGate::isMusicPlaying() const {
    // While locked, this reports the music as wanted, though nothing sounds yet.
    return unlocked_ ? mixer_->isMusicPlaying() : !musicPath_.empty() && !musicPaused_;
}

void WebAudioGate::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (unlocked_) mixer_->setMusicVolume(volume);
}

void WebAudioGate::preloadEffect(const std::string& path) {
    if (unlocked_) mixer_->preloadEffect(path);
}

unsigned WebAudioGate::playEffect(const std::string& path, bool loop, float volume) {
    return unlocked_ ? mixer_->playEffect(path, loop, volume) : 0;
}

void WebAudioGate::stopEffect(unsigned id) {
    if (unlocked_) mixer_->stopEffect(id);
}

void WebAudioGate::stopAllEffects() {
    if (unlocked_) mixer_->stopAllEffects();
}

void WebAudioGate::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (unlocked_) mixer_->setEffectsVolume(volume);
}

void WebAudioGate::end() {
    mixer_->end();
    musicPath_.clear();
}

}  // namespace web
