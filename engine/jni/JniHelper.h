// Finds Java methods for the bridge to the Android application's Java part.
// The JavaVM comes from JNI_OnLoad; without one (the desktop game) every
// look-up says "not found" and the bridge does nothing.
#pragma once

#include <jni.h>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's JNIEnv, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();
    // Looks up a static method; className uses slashes ("com/CCDialog").
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // Looks up an instance method.
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

private:
    static bool getInfo(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                        bool isStatic);
};

}  // namespace engine
