/*
 * Tests sound at two levels. The engine's singleton is given a backend that records calls, so the
 * tests can compare what the engine passes on, and its volumes, ids and playing state, without
 * making a sound. The SDL2_mixer backend is then driven directly, without the engine, on files
 * from a fixture folder and with its log lines collected. Because the engine, the file root and
 * the log sink are shared by the whole process, each fixture prepares what it uses before a test
 * and releases the backend, sink or root afterwards.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlMixerAudioBackend.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

using Call = RecordingAudioBackend::Call;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, since the engine owns the backend from then on. The pointer is
        // good only until another backend is set.
        recorder_ = backend.get();
        audio().setBackend(std::move(backend));
        // The engine outlives each test, so volumes left by an earlier one are put back to full;
        // the clear then drops these two calls from the record.
        audio().setBackgroundMusicVolume(1);
        audio().setEffectsVolume(1);
        recorder_->clear();
    }
    void TearDown() override {
        setLogSink(nullptr);
        audio().setBackend(nullptr);
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    RecordingAudioBackend* recorder_ = nullptr;
};

TEST_F(AudioEngineTest, EveryCallIsRecordedInOrderWithItsArguments) {
    audio().preloadBackgroundMusic("music/bg_menu.mp3");
    audio().playBackgroundMusic("music/bg_menu.mp3", true);
    audio().preloadEffect("music/mu_gun6.mp3");
    audio().setEffectsVolume(0.5f);
    const unsigned shot = audio().playEffect("music/mu_gun6.mp3");
    audio().playEffect("music/alarm.mp3", true);
    audio().stopEffect(shot);
    audio().setBackgroundMusicVolume(0.25f);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
    audio().end();

    const std::vector<Call> expected = {
        {"preloadMusic", "music/bg_menu.mp3", false, 0},
        {"playMusic", "music/bg_menu.mp3", true, 0},
        {"preloadEffect", "music/mu_gun6.mp3", false, 0},
        {"setEffectsVolume", "", false, 0.5f},
        {"playEffect", "music/mu_gun6.mp3", false, 0.5f},
        {"playEffect", "music/alarm.mp3", true, 0.5f},
        {"stopEffect", std::to_string(shot), false, 0},
        {"setMusicVolume", "", false, 0.25f},
        {"pauseMusic", "", false, 0},
        {"resumeMusic", "", false, 0},
        {"stopAllEffects", "", false, 0},
        {"stopMusic", "", false, 0},
        {"end", "", false, 0},
    };
    // Checked first because the loop indexes the recorded calls by the expected count.
    ASSERT_EQ(recorder_->calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Call& c = recorder_->calls()[i];
        EXPECT_EQ(c.op, expected[i].op);
        EXPECT_EQ(c.path, expected[i].path);
        EXPECT_EQ(c.loop, expected[i].loop);
        EXPECT_FLOAT_EQ(c.volume, expected[i].volume);
    }
    recorder_->clear();
    EXPECT_TRUE(recorder_->calls().empty());
}

TEST_F(AudioEngineTest, EffectsGetDistinctNonZeroIds) {
    const unsigned a = audio().playEffect("a.mp3");
    const unsigned b = audio().playEffect("a.mp3");
    // Zero stands for an effect that did not play: the mixer backend returns it for a missing
    // file.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
}

TEST_F(AudioEngineTest, MusicPlayingFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();  // nothing was started
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("music/bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Stopping forgets the track, so a resume after it starts nothing, unlike a resume after a
    // pause.
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndKept) {
    struct Case {
        float set, kept;
    };
    for (const Case& c : {Case{0.3f, 0.3f}, Case{-1, 0}, Case{2, 1}, Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.set);
        audio().setBackgroundMusicVolume(c.set);
        audio().setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.kept);
        // The effects volume is set second, so the last call is its own: the backend gets the
        // clamped value, 1 for 2 and 0 for -1.
        EXPECT_FLOAT_EQ(recorder_->calls().back().volume, c.kept);
    }
}

TEST_F(AudioEngineTest, ReplacingTheBackendEndsTheOldOne) {
    // A backend that notes its end, which setBackend calls before destroying it.
    struct Watch : RecordingAudioBackend {
        // Points at a local of the test; the watch is replaced, and so destroyed, before that
        // local goes.
        bool* ended = nullptr;
        void end() override { *ended = true; }
    };
    bool ended = false;
    auto watch = std::make_unique<Watch>();
    watch->ended = &ended;
    audio().setBackend(std::move(watch));
    EXPECT_FALSE(ended);

    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    audio().setBackend(std::move(next));
    EXPECT_TRUE(ended);
    EXPECT_EQ(&audio().backend(), second);
    audio().playEffect("x.mp3");
    // A count of one also shows that setting the backend left no call in its record.
    ASSERT_EQ(second->calls().size(), 1u);
    EXPECT_EQ(second->calls()[0].op, "playEffect");
}

// The SDL2_mixer backend on SDL's dummy audio driver: real decoding, no sound card.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, leaves a driver already named in the environment as it is.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousRoot_ = FileUtils::getInstance().resourceRoot();
        FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES "/ui_audio");
        // The sink holds this fixture, so TearDown must remove it: logged_ is destroyed before
        // backend_, and a line logged later would write to a dead vector.
        setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        backend_.end();
        setLogSink(nullptr);
        FileUtils::getInstance().setResourceRoot(previousRoot_);
    }
    SdlMixerAudioBackend backend_;
    std::vector<std::string> logged_;
    std::string previousRoot_;
};

TEST_F(SdlMixerAudioTest, AnEffectFilePlaysAndAMissingOneLogsOnceAndPlaysNothing) {
    const unsigned id = backend_.playEffect("beep.wav", false, 1);
    ASSERT_TRUE(logged_.empty()) << logged_.front();
    EXPECT_NE(id, 0u);
    backend_.stopEffect(id);

    EXPECT_EQ(backend_.playEffect("no-such-sound.mp3", false, 1), 0u);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("no-such-sound.mp3"), std::string::npos);
    // The failure is remembered: a second try returns 0 again and adds no line.
    EXPECT_EQ(backend_.playEffect("no-such-sound.mp3", false, 1), 0u);
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    backend_.playMusic("beep.wav", true);
    ASSERT_TRUE(logged_.empty()) << logged_.front();
    EXPECT_TRUE(backend_.isMusicPlaying());
    backend_.pauseMusic();
    EXPECT_FALSE(backend_.isMusicPlaying());
    backend_.resumeMusic();
    EXPECT_TRUE(backend_.isMusicPlaying());
    backend_.stopMusic();
    EXPECT_FALSE(backend_.isMusicPlaying());

    backend_.playMusic("music/none.mp3", true);
    EXPECT_FALSE(backend_.isMusicPlaying());
    // One line in all, for the missing file.
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(SdlMixerAudioTest, Mp3DecodingIsAvailable) {
    backend_.preloadEffect("beep.wav");  // opens the device
    // Mix_Init returns the bits of the decoders that are ready, so keeping just the MP3 bit gives
    // 0 when that decoder could not be loaded.
    EXPECT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
}

}  // namespace
}  // namespace engine
