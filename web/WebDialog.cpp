/*
 * The presenter only stores the texts; showPending() later blocks on the browser's box and passes
 * the answer back. A second request before then replaces the first.
 */
#include "WebDialog.h"

#include <emscripten.h>

#include "engine/platform/NativeDialog.h"

namespace web {

WebDialog::WebDialog() {
    engine::NativeDialog::setPresenter([this](const std::string& title, const std::string& message) {
        title_ = title;
        message_ = message;
        pending_ = true;
    });
}

// The presenter captures this, so it must not outlive the object.
WebDialog::~WebDialog() { engine::NativeDialog::setPresenter(nullptr); }

void WebDialog::showPending() {
    if (!pending_) return;
    // Cleared before answering, so a request made during answer() stays pending.
    pending_ = false;
    if (!engine::NativeDialog::isOpen()) return;
    const int ok = EM_ASM_INT(
        {
            const title = UTF8ToString($0);
            const message = UTF8ToString($1);
            return window.confirm(title ? title + "\n\n" + message : message) ? 1 : 0;
        },
        title_.c_str(), message_.c_str());
    engine::NativeDialog::answer(ok != 0);
}

}  // namespace web
