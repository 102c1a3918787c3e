#include "bridge/DialogBridge.h"

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "bridge/JavaSingleton.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/NativeDialog.h"
#include "engine/scene/NotificationCenter.h"

std::string DialogBridge::getImageNameEN(const char* name) {
    std::string out = name ? name : "";
    if (engine::Language::current() == engine::LanguageType::Chinese) return out;
    // The first dot decides where the suffix goes, so "a.b.png" becomes "a-en.b.png".
    const size_t dot = out.find('.');
    if (dot != std::string::npos) out.insert(dot, "-en");
    return out;
}

void DialogBridge::showDialog(const char* title, const char* message) {
    if (!engine::JniHelper::getJavaVM()) {
        engine::NativeDialog::show(
            title ? title : "", message ? message : "", [] { nativeOnOK(); }, [] { nativeOnCancel(); });
        return;
    }
    JavaSingleton::callVoid("com/CCDialog", "rtnInstance", "showDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
                            {title, message});
}

void DialogBridge::nativeOnOK() {
    engine::log("nativeOnOK!");
    // DialogID is read when the answer arrives, not when the dialog opens, so it must be set
    // beforehand and stay unchanged while the dialog is up.
    if (DialogID == 1) engine::NotificationCenter::getInstance().postNotification(kNoteExitGame);
}

void DialogBridge::nativeOnCancel() { engine::log("nativeOnCancel!"); }
