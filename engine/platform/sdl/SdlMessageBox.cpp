#include "engine/platform/sdl/SdlMessageBox.h"

#include "engine/base/Log.h"
#include "engine/platform/NativeDialog.h"

namespace engine {

namespace {
constexpr int kOk = 1, kCancel = 0;
}

SdlMessageBox::SdlMessageBox(SDL_Window* window) : window_(window) {
    NativeDialog::setPresenter([this](const std::string& title, const std::string& message) {
        title_ = title;
        message_ = message;
        pending_ = true;
    });
}

SdlMessageBox::~SdlMessageBox() { NativeDialog::setPresenter(nullptr); }

void SdlMessageBox::showPending() {
    if (!pending_) return;
    pending_ = false;
    if (!NativeDialog::isOpen()) return;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOk, "OK"},
    };
    const SDL_MessageBoxData data{
        SDL_MESSAGEBOX_INFORMATION, window_, title_.c_str(), message_.c_str(), 2, buttons, nullptr};
    int pressed = kCancel;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No box can be shown: answering "cancel" keeps the game from waiting for ever.
        log("SdlMessageBox: cannot show \"%s\" (%s); answering cancel", title_.c_str(), SDL_GetError());
        pressed = kCancel;
    }
    // Closing the box without a button reports -1: that is a cancel too.
    NativeDialog::answer(pressed == kOk);
}

}  // namespace engine
