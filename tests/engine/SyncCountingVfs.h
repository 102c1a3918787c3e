// An SQLite VFS that wraps the default one and records, in order, every write and every sync
// that reaches a file, so a test can see whether what was written was synced before the code
// under test said it was durable. A SIGKILL cannot show a missing sync (the page cache
// survives it); this can. While alive it is SQLite's default VFS, so every database opened
// without a VFS name goes through it. It can also make syncs fail, as a full or dying disk
// would. The log is guarded by a mutex, so writes from another thread are recorded as well.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace enginetest {

class SyncCountingVfs {
public:
    struct Event {
        enum class Kind { Write, Sync } kind;
        std::string file;  // the path SQLite opened
    };

    SyncCountingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "sync-counting";
        vfs_.pAppData = this;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &SyncCountingVfs::open;
        vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
            return self(v)->real_->xDelete(self(v)->real_, name, syncDir);
        };
        vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return self(v)->real_->xAccess(self(v)->real_, name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return self(v)->real_->xFullPathname(self(v)->real_, name, n, out);
        };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return self(v)->real_->xRandomness(self(v)->real_, n, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return self(v)->real_->xSleep(self(v)->real_, us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
            return self(v)->real_->xCurrentTime(self(v)->real_, out);
        };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return self(v)->real_->xGetLastError ? self(v)->real_->xGetLastError(self(v)->real_, n, out) : 0;
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return self(v)->real_->xCurrentTimeInt64(self(v)->real_, out);
        };
        // No loadable extensions and no system-call overrides through the wrapper.
        vfs_.xDlOpen = nullptr;
        vfs_.xDlError = nullptr;
        vfs_.xDlSym = nullptr;
        vfs_.xDlClose = nullptr;
        vfs_.xSetSystemCall = nullptr;
        vfs_.xGetSystemCall = nullptr;
        vfs_.xNextSystemCall = nullptr;
        if (vfs_.iVersion > 3) vfs_.iVersion = 3;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCountingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    std::vector<Event> events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    size_t eventCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_.size();
    }
    // Syncs of files whose path ends in `suffix` since event `from`.
    int syncsSince(size_t from, const std::string& suffix = "") const {
        int n = 0;
        const std::vector<Event> all = events();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].kind == Event::Kind::Sync && endsWith(all[i].file, suffix)) ++n;
        return n;
    }
    int writesSince(size_t from) const {
        int n = 0;
        const std::vector<Event> all = events();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].kind == Event::Kind::Write) ++n;
        return n;
    }
    // The files written since event `from` whose last write no sync of the same file follows.
    std::vector<std::string> unsyncedSince(size_t from) const {
        const std::vector<Event> all = events();
        std::vector<std::string> open;
        for (size_t i = from; i < all.size(); ++i) {
            auto at = std::find(open.begin(), open.end(), all[i].file);
            if (all[i].kind == Event::Kind::Write && at == open.end()) open.push_back(all[i].file);
            if (all[i].kind == Event::Kind::Sync && at != open.end()) open.erase(at);
        }
        return open;
    }
    // While set, every sync fails with an I/O error and reaches no disk.
    void failSyncs(bool fail) { failSyncs_ = fail; }

private:
    struct File {
        sqlite3_file base;
        SyncCountingVfs* owner;
        sqlite3_file* real;
        std::string* name;
    };

    static SyncCountingVfs* self(sqlite3_vfs* v) { return static_cast<SyncCountingVfs*>(v->pAppData); }
    static File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return file(f)->real; }
    static bool endsWith(const std::string& s, const std::string& suffix) {
        return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    void record(Event::Kind kind, const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back({kind, name});
    }

    static int open(sqlite3_vfs* v, const char* name, sqlite3_file* out, int flags, int* outFlags) {
        SyncCountingVfs* owner = self(v);
        File* f = file(out);
        f->owner = owner;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->name = nullptr;
        out->pMethods = nullptr;
        const int rc = owner->real_->xOpen(owner->real_, name, f->real, flags, outFlags);
        if (f->real->pMethods) {
            f->name = new std::string(name ? name : "");
            out->pMethods = &kMethods;
        }
        return rc;
    }

    static int close(sqlite3_file* f) {
        const int rc = real(f)->pMethods->xClose(real(f));
        delete file(f)->name;
        file(f)->name = nullptr;
        return rc;
    }
    static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), p, n, at);
    }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        const int rc = real(f)->pMethods->xWrite(real(f), p, n, at);
        if (rc == SQLITE_OK) file(f)->owner->record(Event::Kind::Write, *file(f)->name);
        return rc;
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        const int rc = real(f)->pMethods->xTruncate(real(f), size);
        if (rc == SQLITE_OK) file(f)->owner->record(Event::Kind::Write, *file(f)->name);
        return rc;
    }
    static int sync(sqlite3_file* f, int flags) {
        if (file(f)->owner->failSyncs_) return SQLITE_IOERR_FSYNC;
        const int rc = real(f)->pMethods->xSync(real(f), flags);
        if (rc == SQLITE_OK) file(f)->owner->record(Event::Kind::Sync, *file(f)->name);
        return rc;
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* out) { return real(f)->pMethods->xFileSize(real(f), out); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
    // No memory-mapped reads: every page goes through read(), and writes through write().
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        &close,
        &read,
        &write,
        &truncate,
        &sync,
        &fileSize,
        &lock,
        &unlock,
        &checkReservedLock,
        &fileControl,
        &sectorSize,
        &deviceCharacteristics,
        &shmMap,
        &shmLock,
        &shmBarrier,
        &shmUnmap,
        &fetch,
        &unfetch,
    };

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::atomic<bool> failSyncs_{false};
};

}  // namespace enginetest
