// The saves of the browser build: the data directory is an IndexedDB file system (IDBFS).
// mount() reads what IndexedDB holds into it before the game starts; after every flush of the
// settings store the directory is written back, so progress survives a reload and closing the
// browser. Writes never overlap: a flush during a write asks for one more write after it.
#pragma once

namespace web {

class WebSaves {
public:
    static constexpr const char* kDataDir = "/holdline";
    // Mounts the directory and loads it from IndexedDB, then calls `ready` (from JavaScript,
    // once the browser has answered).
    static void mount(void (*ready)());
    // Writes the directory back to IndexedDB (asynchronously).
    static void sync();
    // Makes every flush of the settings store sync.
    static void syncAfterEveryFlush();
};

}  // namespace web
