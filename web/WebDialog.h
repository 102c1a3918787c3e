// The platform's two-button dialog in a page: the browser's confirm() box. The game opens it
// from inside a frame; it is shown after the frame's steps, like the desktop's message box.
#pragma once

#include <string>

namespace web {

class WebDialog {
public:
    WebDialog();
    ~WebDialog();
    // Shows the dialog the game asked for, if any, and answers it (OK or Cancel).
    void showPending();

private:
    std::string title_, message_;
    bool pending_ = false;
};

}  // namespace web
