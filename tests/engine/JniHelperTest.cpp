// JniHelper without a Java VM: the desktop game's case, where every look-up is "not found".
#include <gtest/gtest.h>

#include "engine/jni/JniHelper.h"

using engine::JniHelper;
using engine::JniMethodInfo;

extern "C" jint JNI_OnLoad(JavaVM* vm, void*);

namespace {

TEST(JniHelperTest, WithoutAVmEveryLookUpIsNotFound) {
    JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);

    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"com/MorvaneIn", "GetInstance", "()Ljava/lang/Object;"},
        {"com/MorvaneIn", "ShowFullAds", "(Ljava/lang/String;)V"},
        {"com/CCDialog", "showDialog", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"java/lang/System", "currentTimeMillis", "()J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.method);
        // A stale info from an earlier call must not look like a find.
        JniMethodInfo info;
        info.env = reinterpret_cast<JNIEnv*>(0x1);
        info.methodID = reinterpret_cast<jmethodID>(0x1);
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature));
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        EXPECT_FALSE(JniHelper::getMethodInfo(info, c.cls, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
    }
}

TEST(JniHelperTest, OnLoadCapturesTheVmAndAsksForJni16) {
    // Only the pointer is stored here; nothing is called on it.
    auto* fakeVm = reinterpret_cast<JavaVM*>(0x1234);
    EXPECT_EQ(JNI_OnLoad(fakeVm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(JniHelper::getJavaVM(), fakeVm);
    JniHelper::setJavaVM(nullptr);
}

}  // namespace
