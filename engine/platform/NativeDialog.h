// The platform's two-button dialog. On Android the game opens it through its Java bridge; on
// the desktop a backend shows a real message box, and headless scripts answer it ("dialog ok").
// The answer calls one of the two callbacks on the main thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

class NativeDialog {
public:
    using Presenter = std::function<void(const std::string& title, const std::string& message)>;
    // Opens the dialog (through the presenter a backend installed; without one it just waits
    // for an answer).
    static void show(const std::string& title, const std::string& message, std::function<void()> onOk,
                     std::function<void()> onCancel);
    static void setPresenter(Presenter presenter);
    static bool isOpen();
    // Told of every answer given (recordings write it down).
    static void setAnswerReporter(std::function<void(bool ok)> reporter);
    // Answers the open dialog; false when none is open.
    static bool answer(bool ok);
};

}  // namespace engine
