/*
 * Keeps one pending dialog for the whole process: its two callbacks, an open flag, and the
 * presenter and reporter that a backend installs. Showing stores the callbacks and then calls the
 * presenter; answering closes the dialog, tells the reporter, then runs the chosen callback.
 */
#include "engine/platform/NativeDialog.h"

namespace engine {

namespace {
struct State {
    NativeDialog::Presenter presenter;
    std::function<void()> onOk, onCancel;
    std::function<void(bool)> reporter;
    bool open = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void NativeDialog::show(const std::string& title, const std::string& message, std::function<void()> onOk,
                        std::function<void()> onCancel) {
    State& s = state();
    s.onOk = std::move(onOk);
    s.onCancel = std::move(onCancel);
    // Set before the presenter runs, so a presenter may call answer() before it returns.
    s.open = true;
    if (s.presenter) s.presenter(title, message);
}

void NativeDialog::setPresenter(Presenter presenter) { state().presenter = std::move(presenter); }

void NativeDialog::setAnswerReporter(std::function<void(bool ok)> reporter) { state().reporter = std::move(reporter); }

bool NativeDialog::isOpen() { return state().open; }

bool NativeDialog::answer(bool ok) {
    State& s = state();
    if (!s.open) return false;
    s.open = false;
    if (s.reporter) s.reporter(ok);
    // The callback is taken out and both slots emptied before the call, so it can open a new
    // dialog without losing that dialog's callbacks.
    auto fn = ok ? std::move(s.onOk) : std::move(s.onCancel);
    s.onOk = nullptr;
    s.onCancel = nullptr;
    if (fn) fn();
    return true;
}

}  // namespace engine
