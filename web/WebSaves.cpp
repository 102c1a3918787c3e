#include "WebSaves.h"

#include <emscripten.h>

#include "engine/storage/SettingsStore.h"

namespace web {

namespace {
void (*readyCallback)() = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void holdline_saves_ready() {
    if (readyCallback) readyCallback();
}

void WebSaves::mount(void (*ready)()) {
    readyCallback = ready;
    // The page counts the writes that reached IndexedDB (Module.holdlineSaves) so tests can
    // wait for one.
    // clang-format off
    EM_ASM({
        const dir = UTF8ToString($0);
        FS.mkdir(dir);
        FS.mount(IDBFS, {}, dir);
        Module.holdlineSaves = 0;
        FS.syncfs(true, function(err) {
            if (err) {
                console.warn("holdline: the saves could not be read from IndexedDB", err);
            }
            Module.ccall("holdline_saves_ready", null, [], []);
        });
    }, kDataDir);
    // clang-format on
}

void WebSaves::sync() {
    // clang-format off
    EM_ASM({
        if (Module.holdlineSyncing) {
            Module.holdlineSyncAgain = true;
            return;
        }
        Module.holdlineSyncing = true;
        const write = function() {
            FS.syncfs(false, function(err) {
                if (err) {
                    console.error("holdline: the saves could not be written to IndexedDB", err);
                } else {
                    Module.holdlineSaves += 1;
                }
                if (Module.holdlineSyncAgain) {
                    Module.holdlineSyncAgain = false;
                    write();
                } else {
                    Module.holdlineSyncing = false;
                }
            });
        };
        write();
    });
    // clang-format on
}

void WebSaves::syncAfterEveryFlush() {
    // a page has no threads: each flush commits at once, then its file goes to IndexedDB
    engine::SettingsStore::getInstance().setInlineWrites(true);
    engine::SettingsStore::getInstance().setFlushListener([] { sync(); });
}

}  // namespace web
