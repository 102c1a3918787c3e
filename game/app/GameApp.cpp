#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "app/SaveNotice.h"
#include "battle/Loading.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeCache.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "menus/LoadGame.h"

using namespace engine;

namespace {

// The values a fresh install starts from, written once (no flush: the next one saves them).
void writeFirstRunSettings() {
    auto& s = SettingsStore::getInstance();
    s.setIntegerForKey(kKeyMyGold, 0);
    s.setIntegerForKey(kKeyTeach, 0);
    s.setIntegerForKey(kKeyGameTeach, 0);
    s.setIntegerForKey(kKeyStage, 0);
    for (int n = 1; n <= 10; ++n) s.setBoolForKey(formatKey(kKeyGunUnlock, n), false);
    // Locks are written in a loop and the starting exceptions reopened after it, so this line must
    // stay below the loop. Items, scenes and levels follow the same pattern.
    s.setBoolForKey(formatKey(kKeyGunUnlock, 1), true);
    // Read it the other way round from its name: true means the starting values are in place. The
    // launch writes them only while this key still reads false.
    s.setBoolForKey(kKeyIsFirstLogin, true);
    for (int slot = 0; slot <= 2; ++slot) s.setIntegerForKey(formatKey(kKeySelectGun, slot), 0);
    for (int k = 1; k <= 6; ++k) s.setIntegerForKey(formatKey(kKeyItemLevel, k), 0);
    for (int k = 1; k <= 6; ++k) s.setBoolForKey(formatKey(kKeyItemUnlock, k), false);
    s.setBoolForKey(formatKey(kKeyItemUnlock, 1), true);
    s.setBoolForKey(formatKey(kKeyItemUnlock, 4), true);
    for (int k = 1; k <= 6; ++k) s.setIntegerForKey(formatKey(kKeyItemCount, k), 0);
    // Item 1 is the one item the player starts with in stock, three of it; the loop above has just
    // set all six counts to 0.
    s.setIntegerForKey(formatKey(kKeyItemCount, 1), 3);
    // Current value, value after the next upgrade, price of that upgrade.
    static const float kItemValues[6][2] = {{20, 21}, {30, 31.5f}, {2, 2.2f}, {100, 105}, {0, 1}, {8, 9}};
    for (int k = 1; k <= 6; ++k) {
        // Item 2, for example, gets item_level_2_1 = 30, item_level_2_2 = 31.5 and item_level_2_3
        // = 2000. These keys are separate from item_level_2, which holds the level itself.
        s.setFloatForKey(formatKey(kKeyItemValue, k, 1), kItemValues[k - 1][0]);
        s.setFloatForKey(formatKey(kKeyItemValue, k, 2), kItemValues[k - 1][1]);
        s.setIntegerForKey(formatKey(kKeyItemValue, k, 3), 2000);
    }
    for (int scene = 0; scene <= 5; ++scene) s.setBoolForKey(formatKey(kKeySceneUnlock, scene), false);
    s.setBoolForKey(formatKey(kKeySceneUnlock, 0), true);
    for (int scene = 0; scene <= 5; ++scene)
        for (int level = 0; level <= 5; ++level) s.setBoolForKey(formatKey(kKeyLevelUnlock, scene, level), false);
    s.setBoolForKey(formatKey(kKeyLevelUnlock, 0, 0), true);
    for (int scene = 0; scene <= 5; ++scene)
        for (int level = 0; level <= 5; ++level) s.setIntegerForKey(formatKey(kKeyLevelStar, scene, level), 0);
    log("isFirstLogin==");
    s.setBoolForKey(kKeyMusicOpen, true);
    s.setBoolForKey(kKeyMoreGameOpen, true);
}

// The last step of the shop tutorial and of the first battle's lessons.
constexpr int kTutorialDone = 5;

// Counts that only ever go down to 0 (gold, the items' charges) read as 0 when a store holds
// less: nothing can be bought with a debt, and no charge is owed.
void clampStoredCounts() {
    auto& s = SettingsStore::getInstance();
    std::vector<std::string> keys{kKeyMyGold};
    for (int k = 1; k <= 6; ++k) keys.push_back(formatKey(kKeyItemCount, k));
    for (const std::string& key : keys)
        if (const int stored = s.getIntegerForKey(key); stored < 0) {
            log("GameApp: stored %s is %d; it counts as 0", key.c_str(), stored);
            s.setIntegerForKey(key, 0);
        }
}

// Up to three guns the player does not own yet go on discount, once per calendar day.
void drawDailyDiscount() {
    auto& s = SettingsStore::getInstance();
    const int today = currentTimeInMS();
    // A second launch on the same day returns here and leaves the stored guns and discount numbers
    // as they were.
    if (s.getIntegerForKey(kKeyDiscountDay) == today) return;
    s.setIntegerForKey(kKeyDiscountDay, today);

    std::vector<int> candidates;
    // Guns 1 and 2 never enter the draw, whether owned or not.
    for (int n = 3; n <= 10; ++n)
        if (!s.getBoolForKey(formatKey(kKeyGunUnlock, n))) candidates.push_back(n);
    srand48(static_cast<long>(Clock::now()));
    // Each picked gun leaves the list, so none is drawn twice. With only guns 4 and 9 still
    // locked, places 1 and 2 get them in some order and place 3 gets 0, which stands for no gun.
    for (int place = 1; place <= 3; ++place) {
        int pick = 0;
        if (!candidates.empty()) {
            const size_t index = static_cast<unsigned long>(lrand48()) % candidates.size();
            pick = candidates[index];
            candidates.erase(candidates.begin() + static_cast<long>(index));
        }
        s.setIntegerForKey(formatKey(kKeyZheID, place), pick);
    }
    // Reseeding with 1, 2, 3 gives the three places the discount numbers 0, 3 and 1; later draws
    // of the game go on from the generator as this leaves it.
    for (int place = 1; place <= 3; ++place) {
        // Kept in a loop of its own after the picks: reseeding between them would make the later
        // guns depend on the place number instead of the clock.
        srand48(place);
        s.setIntegerForKey(formatKey(kKeyZheNumb, place), static_cast<int>(lrand48() % 4));
    }
}

// Every sound of the game, so the first shot or jingle does not stall on a file read.
void preloadSounds() {
    auto& audio = AudioEngine::getInstance();
    audio.preloadEffect("music/mu_bomb.mp3");
    audio.preloadBackgroundMusic("music/mu_game.mp3");
    // The names built here, such as music/mu_gun9.mp3, have 17 characters and fit with room for
    // the end mark.
    char name[32];
    for (int i = 1; i <= 9; ++i) {
        std::snprintf(name, sizeof name, "music/mu_gun%d.mp3", i);
        audio.preloadEffect(name);
    }
    for (const char* effect : {"music/mu_magic1.mp3", "music/mu_magic2.mp3", "music/mu_magic3.mp3"})
        audio.preloadEffect(effect);
    audio.preloadBackgroundMusic("music/mu_menu.mp3");
    for (const char* effect : {"music/mu_fail.mp3", "music/mu_win.mp3", "music/mu_npc_attack.mp3",
                               "music/mu_npc_dead.mp3", "music/mu_pingjia.mp3"})
        audio.preloadEffect(effect);
}

}  // namespace

GameApp::~GameApp() { AudioEngine::getInstance().end(); }

bool GameApp::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    // The backend made the view for its window (or the offscreen target); the director draws into it.
    director.setDesignView(director.designView());
    director.designView()->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 60);

    auto& settings = SettingsStore::getInstance();
    if (!settings.getBoolForKey(kKeyIsFirstLogin)) {
        writeFirstRunSettings();
        if (veteran_) {
            settings.setIntegerForKey(kKeyTeach, kTutorialDone);
            settings.setIntegerForKey(kKeyGameTeach, kTutorialDone);
        }
    } else if (veteran_) {
        log("GameApp: this store is not a first install; it starts as it is");
    }
    clampStoredCounts();
    drawDailyDiscount();
    SaveNotice::start();

    ShapeCache::getInstance().addShapesWithFile("ElementShap.plist");
    ShapeCache::getInstance().addShapesWithFile("ElementShap1.plist");
    EncodeUtil::LoadUTF8Code(DialogBridge::getImageNameEN("localinfo/Utf8CodeInfo.txt").c_str());
    preloadSounds();

    if (startLevel_ >= 0) {
        auto& store = SettingsStore::getInstance();
        store.setIntegerForKey(kKeySelectLevel, startLevel_);
        store.setIntegerForKey(kKeyGameType, startDifficulty_);
        LoadGame::loadSheets();
        director.runWithScene(Loading::scene());
        return true;
    }
    director.runWithScene(LoadGame::scene());
    return true;
}

// Only stores the choice. It has to be called before applicationDidFinishLaunching, which reads
// both values once.
void GameApp::startInBattle(int level, int difficulty) {
    startLevel_ = level;
    startDifficulty_ = difficulty;
}

void GameApp::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    AudioEngine::getInstance().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    AudioEngine::getInstance().resumeBackgroundMusic();
    // Sent last, when animation and music have been started again, and without checking which
    // scene is running.
    NotificationCenter::getInstance().postNotification(kNotePause);
}

int currentTimeInMS() {
    const std::tm now = Clock::localTime();
    // Starting with an empty string keeps the text valid even if asctime_r writes nothing.
    char text[64] = "";
    asctime_r(&now, text);
    // asctime_r ends its text with a newline, which is cut off for the log; with no newline this
    // just rewrites the existing end mark.
    text[std::strcspn(text, "\n")] = '\0';
    log("/007The current date/time is: %s", text);
    // tm_yday counts from 0, so 1 January gives 0 and 1 February gives 31.
    return now.tm_yday;
}
