// The platform's two-button dialog and the localised file names.
//
// On Android the dialog is the Java singleton "com/CCDialog"; its answers come back through the
// exported Java_com_CCDialog_nativeOnOK / nativeOnCancel. Where no Java VM runs (the desktop) the
// engine's NativeDialog stands in, and its answers call the same two handlers.
#pragma once

#include <string>

class DialogBridge {
public:
    // The file name for the device language: unchanged in Chinese, otherwise "-en" goes right
    // before the first "." ("mainBg.jpg" -> "mainBg-en.jpg"). A name without "." stays as it is.
    static std::string getImageNameEN(const char* name);
    // Opens the two-button dialog; the answer arrives later through nativeOnOK / nativeOnCancel.
    static void showDialog(const char* title, const char* message);
    // The user confirmed: leaving the game is the only dialog the game acts on (DialogID 1).
    static void nativeOnOK();
    // The user cancelled: nothing changes.
    static void nativeOnCancel();
};
