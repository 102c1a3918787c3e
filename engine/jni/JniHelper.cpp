/*
 * Keeps the process-wide JavaVM pointer and uses it to resolve Java classes and methods. setJavaVM
 * has to run before a look-up can succeed; getInfo then gets the calling thread's environment,
 * finds the class and finally the method. Threads unknown to the VM are attached on first use and
 * detached when they end.
 */
#include "engine/jni/JniHelper.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
JavaVM*& javaVM() {
    static JavaVM* vm = nullptr;
    return vm;
}

// Android's jni.h takes JNIEnv** where the desktop JDK's takes void**.
template <typename VM>
jint attachThread(VM* vm, JNIEnv** env) {
    // The requires test works only because VM is a template parameter: in a plain function the
    // call that does not fit this jni.h would be a compile error.
    if constexpr (requires { vm->AttachCurrentThread(env, nullptr); })
        return vm->AttachCurrentThread(env, nullptr);
    else
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

// Detaches a thread we attached when it ends, so the VM does not keep it alive.
struct AttachedThread {
    // Stays null on threads that were attached by someone else, which must not be detached here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM() = vm; }

JavaVM* JniHelper::getJavaVM() { return javaVM(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint rc = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
        JNIEnv* attached = nullptr;
        if (attachThread(vm, &attached) != JNI_OK) {
            log("JniHelper: cannot attach the thread to the Java VM");
            return nullptr;
        }
        // Set only after a successful attach. Later calls on this thread get JNI_OK from GetEnv
        // and skip this branch.
        attachedThread.vm = vm;
        return attached;
    }
    if (rc != JNI_OK) {
        log("JniHelper: the Java VM offers no JNI 1.6 environment");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getInfo(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                        bool isStatic) {
    // Clears results of an earlier look-up, so after a failure all three fields are null.
    info = JniMethodInfo{};
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();  // NoClassDefFoundError must not reach the next JNI call
        log("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID method =
        isStatic ? env->GetStaticMethodID(cls, methodName, signature) : env->GetMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(cls);
        log("JniHelper: method %s.%s%s not found", className, methodName, signature);
        return false;
    }
    info.env = env;
    // This is a local reference, valid only on this thread. It is not released here on success, so
    // the caller should call DeleteLocalRef when done with it.
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return getInfo(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return getInfo(info, className, methodName, signature, false);
}

}  // namespace engine
