// Test hook, built only into the shared native library for the JVM bridge test (see
// tests/java): the Java class com.BridgeTest drives the native bridge through these, so the
// test sees exactly what the game would send to the Java part. The game never calls them.
#include <jni.h>

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "bridge/DialogBridge.h"
#include "bridge/MorvaneIns.h"
#include "engine/scene/NotificationCenter.h"

namespace {
int exitGamePosts = 0;
const int kObserver = 0;  // the hook's identity as an observer
}  // namespace

// Runs every bridge call once, in the order the Java side expects to record them.
extern "C" JNIEXPORT void JNICALL Java_com_BridgeTest_callAll(JNIEnv*, jclass) {
    MorvaneIns::InitAds();
    MorvaneIns::ShowBannerAd();
    MorvaneIns::ShowFullAds("gamestart");
    MorvaneIns::CloseBannerAd();
    DialogBridge::showDialog("t", "m");
}

extern "C" JNIEXPORT void JNICALL Java_com_BridgeTest_setDialogID(JNIEnv*, jclass, jint id) { DialogID = id; }

// Starts counting the "exitGame" posts from zero.
extern "C" JNIEXPORT void JNICALL Java_com_BridgeTest_watchExitGame(JNIEnv*, jclass) {
    exitGamePosts = 0;
    auto& center = engine::NotificationCenter::getInstance();
    center.removeAllObservers(&kObserver);
    center.addObserver(
        &kObserver, [](engine::Ref*) { ++exitGamePosts; }, kNoteExitGame);
}

extern "C" JNIEXPORT jint JNICALL Java_com_BridgeTest_exitGamePosts(JNIEnv*, jclass) { return exitGamePosts; }
