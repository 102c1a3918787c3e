// The native methods of the Java class com.CCDialog: its dialog's answers come back here, on the
// engine's main thread.
#include <jni.h>

#include "bridge/DialogBridge.h"

extern "C" JNIEXPORT void JNICALL Java_com_CCDialog_nativeOnOK(JNIEnv*, jobject) { DialogBridge::nativeOnOK(); }

extern "C" JNIEXPORT void JNICALL Java_com_CCDialog_nativeOnCancel(JNIEnv*, jobject) { DialogBridge::nativeOnCancel(); }
