// Entry point the Java VM calls when it loads the game's native library.
#include <jni.h>

#include "engine/jni/JniHelper.h"
#include "engine/platform/PlatformCapabilities.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    engine::PlatformCapabilities::setHasJavaSide(true);
    return JNI_VERSION_1_6;
}
