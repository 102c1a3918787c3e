/*
 * Calls a void method on a Java singleton through JNI in three steps: report the call to the
 * observer, fetch the instance from its static getter, then look up and invoke the method. A
 * failed lookup leaves a null or a false behind and the later steps work around it, so the local
 * references already taken are still released.
 */
#include "bridge/JavaSingleton.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {
JavaSingleton::CallObserver& callObserver() {
    // Built on first use, so a call made during static initialisation finds a valid, empty
    // observer.
    static JavaSingleton::CallObserver observer;
    return observer;
}
}  // namespace

JavaSingleton::CallObserver JavaSingleton::setCallObserver(CallObserver observer) {
    CallObserver previous = std::move(callObserver());
    callObserver() = std::move(observer);
    return previous;
}

void JavaSingleton::callVoid(const char* className, const char* getter, const char* method, const char* signature,
                             std::initializer_list<const char*> texts) {
    if (callObserver()) {
        Call seen{className, getter, method, signature, {}};
        for (const char* text : texts) seen.texts.push_back(text ? text : "");
        callObserver()(seen);
    }
    jobject instance = nullptr;
    JniMethodInfo get;
    if (JniHelper::getStaticMethodInfo(get, className, getter, "()Ljava/lang/Object;")) {
        instance = get.env->CallStaticObjectMethod(get.classID, get.methodID);
        if (get.env->ExceptionCheck()) get.env->ExceptionClear();
        get.env->DeleteLocalRef(get.classID);
    }
    engine::log("%s: java object %s", className, instance ? "obtained" : "missing");

    JniMethodInfo call;
    const bool found = JniHelper::getMethodInfo(call, className, method, signature);
    // Without the method the environment is fetched separately, because an instance reference
    // obtained above still has to be deleted.
    JNIEnv* env = found ? call.env : JniHelper::getEnv();
    if (env) {
        std::vector<jvalue> args;
        for (const char* text : texts) {
            jvalue v;
            v.l = env->NewStringUTF(text ? text : "");
            args.push_back(v);
        }
        if (found && instance) {
            env->CallVoidMethodA(instance, call.methodID, args.data());
            // A Java exception must not stay pending: the next JNI call of the game would abort.
            if (env->ExceptionCheck()) env->ExceptionClear();
        }
        // Local references last until control returns to Java, so a long-running native loop would
        // pile them up without these deletes.
        for (jvalue& v : args) env->DeleteLocalRef(v.l);
        if (found) env->DeleteLocalRef(call.classID);
        if (instance) env->DeleteLocalRef(instance);
    }
    engine::log("%s.%s: java function finished", className, method);
}
