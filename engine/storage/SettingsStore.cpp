#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Saturate.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x484c4431;  // "HLD1": tells our file from any other SQLite file
constexpr int kSchemaVersion = 1;
constexpr const char* kFileName = "settings.sqlite";

// Runs one statement that returns a single integer (a pragma or a count); -1 on error.
int64_t queryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int64_t result = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

bool exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    problem = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// The shortest decimal that reads back as the same float, as a double: a stored
// 2.2f dumps as 2.2 rather than 2.2000000476837158.
double dumpedFloat(double stored) {
    // A value no float can hold (written by another program) is shown as it is stored.
    if (!(std::fabs(stored) <= std::numeric_limits<float>::max())) return stored;
    float f = static_cast<float>(stored);
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
    }
    return stored;
}

// Failures that say nothing about the file's content: locks, permissions, a full disk.
bool isEnvironmentFailure(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// Why a write failed, in the words the player is shown.
std::string reasonFor(int code, const std::string& message) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "the settings file is read-only";
        default:
            return message;
    }
}

// Why no new file can be made in `dir`, in the player's words; empty when one can. A probe file
// is made and removed again: rights, a read-only mount and a full disk all show.
std::string folderProblem(const std::string& dir) {
    const std::string probe = (fs::path(dir) / (".settings-probe-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        // A file of no bytes fits on a full disk: one block of data is what a save needs.
        const char block[512] = {};
        const bool roomLeft = ::write(fd, block, sizeof block) == static_cast<ssize_t>(sizeof block);
        const int writeError = errno;
        ::close(fd);
        ::unlink(probe.c_str());
        if (roomLeft) return {};
        return writeError == ENOSPC ? "the disk is full" : std::strerror(writeError);
    }
    switch (errno) {
        case ENOSPC:
            return "the disk is full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "the folder is read-only";
        default:
            return std::strerror(errno);
    }
}

// A path as a SQLite URI ("file:" and the path with its special characters escaped).
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// True for a missing or empty file and for one that starts with SQLite's magic header.
bool looksLikeSqlite(const std::string& path) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;
    char head[16];
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == 0 || (n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0);
}

// The schema version of a store of ours at path, read without writing a byte; 0 when the file
// is missing, empty, not ours or unreadable (the read-write open then judges it).
int64_t storedSchemaVersion(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return 0;
    sqlite3* db = nullptr;
    int64_t version = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        queryInt(db, "PRAGMA application_id") == kApplicationId)
        version = queryInt(db, "PRAGMA user_version");
    sqlite3_close_v2(db);
    return version;
}

}  // namespace

const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Float:
            return "float";
        default:
            return "int";
    }
}

bool settingTypeFromName(const std::string& name, SettingType& type) {
    for (SettingType t : {SettingType::Integer, SettingType::Bool, SettingType::Float})
        if (name == settingTypeName(t)) {
            type = t;
            return true;
        }
    return false;
}

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const std::string& dataDir) {
    close();
    readOnly_ = false;
    setProblem("");
    folder_ = dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string path = (fs::path(dataDir) / kFileName).string();
    // A folder or a device (a link to /dev/null) in the file's place holds no settings and would
    // swallow every save: it is left alone, and the player is told nothing can be saved.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        const std::string why =
            std::string(kFileName) + (fs::is_directory(path, ec) ? " is a folder" : " is not a file");
        log("SettingsStore: cannot use %s (%s); settings stay in memory and nothing is saved", path.c_str(),
            why.c_str());
        setProblem(why);
        return false;
    }
    std::string problem;
    bool damaged = false;
    if (openFile(path, problem, damaged)) {
        if (readOnly_) setProblem("the settings come from a newer version of the game");
        return true;
    }
    closeFile();
    if (damaged && !readOnly_) {
        setAside(path, problem);
        if (openFile(path, problem, damaged)) return true;
        closeFile();
    }
    // A file that cannot be written here (a read-only folder, a full disk, a lock) is left where
    // it is: it may be perfectly good, so what it holds is read and shown, and nothing is saved.
    std::string why = folderProblem(dataDir);
    if (why.empty()) why = problem;
    if (!damaged) {
        std::string readProblem;
        if (readWithoutWriting(path, readProblem)) {
            log("SettingsStore: cannot write %s (%s); its settings are read and nothing is saved", path.c_str(),
                why.c_str());
            setProblem(why);
            return false;
        }
    }
    log("SettingsStore: cannot use %s (%s); settings stay in memory", path.c_str(), problem.c_str());
    setProblem(why);
    return false;
}

// Reads a store of ours through a read-only connection, for a folder where it cannot be opened
// for writing. When even that needs a write (the log's index of a store left in WAL mode), the
// file is read as it stands on disk.
bool SettingsStore::readWithoutWriting(const std::string& path, std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return false;
    for (const std::string& name : {path, fileUri(path) + "?immutable=1"}) {
        const int flags = SQLITE_OPEN_READONLY | (name == path ? 0 : SQLITE_OPEN_URI);
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
            queryInt(db_, "PRAGMA application_id") == kApplicationId && loadRows(problem)) {
            closeFile();
            return true;
        }
        if (db_) problem = sqlite3_errmsg(db_);
        closeFile();
    }
    return false;
}

void SettingsStore::setProblem(const std::string& problem) {
    std::lock_guard<std::mutex> lock(mutex_);
    problem_ = problem;
}

std::string SettingsStore::saveProblem() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return problem_;
}

bool SettingsStore::allSaved() const {
    for (const auto& [key, slot] : slots_)
        if (slot.dirty) return false;
    if (!unwrittenInline_.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return leftUnwritten_.empty() && handed_.empty() && !writeFailed_ && attempted_ == wanted_;
}

uint64_t SettingsStore::lastFlushId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return wanted_;
}

bool SettingsStore::isSaved(uint64_t flushId) const {
    if (!db_) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return committed_ >= flushId;
}

// Opens path, checks it is a sound store of ours (or empty) and loads its rows.
// Nothing is written before the checks pass, so a foreign file keeps its bytes.
bool SettingsStore::openFile(const std::string& path, std::string& problem, bool& damaged) {
    damaged = false;
    // Any failure below is the file's fault unless SQLite blames the surroundings.
    auto fail = [&](const std::string& why) {
        damaged = !db_ || !isEnvironmentFailure(sqlite3_errcode(db_));
        problem = why;
        return false;
    };
    // A file that is not SQLite at all never reaches SQLite, which would
    // otherwise delete a log or journal lying next to it before we move it aside.
    if (!looksLikeSqlite(path)) {
        damaged = true;
        problem = "not a SQLite file";
        return false;
    }
    // A store from a newer version is the player's progress: read what this version knows and
    // never write, so the newer game finds its file as it left it.
    if (const int64_t version = storedSchemaVersion(path); version > kSchemaVersion)
        return openNewer(path, version, problem);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;  // cannot even open: not evidence of damage
    }
    sqlite3_busy_timeout(db_, 1000);  // another reader (the sqlite3 shell) may hold the file briefly

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));
    int rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        return fail("quick check: " + why);
    }
    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (verdict != "ok") {
        damaged = true;
        problem = "quick check: " + verdict;
        return false;
    }

    int64_t appId = queryInt(db_, "PRAGMA application_id");
    int64_t objects = queryInt(db_, "SELECT count(*) FROM sqlite_master");
    if (appId < 0 || objects < 0) return fail(sqlite3_errmsg(db_));
    bool fresh = appId == 0 && objects == 0;
    if (!fresh && (appId != kApplicationId || queryInt(db_, "PRAGMA user_version") != kSchemaVersion)) {
        damaged = true;
        problem = appId != kApplicationId ? "not a settings store (application id " + std::to_string(appId) + ")"
                                          : "unknown settings schema version";
        return false;
    }

    // A store of ours must hold the settings table; this is checked before anything is written,
    // so a file that fails it is set aside exactly as it was found.
    if (!fresh) {
        sqlite3_stmt* probe = nullptr;
        const bool readable =
            sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &probe, nullptr) == SQLITE_OK;
        const std::string why = readable ? "" : sqlite3_errmsg(db_);
        sqlite3_finalize(probe);
        if (!readable) return fail("no settings table: " + why);
    }
    // WAL with FULL sync: each commit is one fsync of the log, and a commit that returned is on disk.
    if (!exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", problem)) return fail(problem);
    if (fresh) {
        // One transaction, so a kill while creating leaves either nothing or a complete store.
        std::string sql =
            "BEGIN; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
            " WITHOUT ROWID;";
        sql += " PRAGMA application_id=" + std::to_string(kApplicationId) + ";";
        sql += " PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        if (!exec(db_, sql.c_str(), problem)) return fail(problem);
    }
    if (!loadRows(problem)) return fail(problem);
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                           nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));
    path_ = path;
    return true;
}

// Reads every row into memory; keys set before open() but not yet stored keep their values.
bool SettingsStore::loadRows(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = std::string("no settings table: ") + sqlite3_errmsg(db_);
        return false;
    }
    std::map<std::string, Slot> loaded;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        const unsigned char* typeText = sqlite3_column_text(stmt, 1);
        if (!keyText || !typeText) {
            log("SettingsStore: skipping a row without key or type");
            continue;
        }
        std::string key = reinterpret_cast<const char*>(keyText);
        std::string type = reinterpret_cast<const char*>(typeText);
        // A row this version cannot read (a newer type, text where a number belongs) is skipped
        // and stays in the file untouched; the other keys load as usual.
        const int stored = sqlite3_column_type(stmt, 2);
        const bool number = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
        Slot slot;
        if (number && settingTypeFromName(type, slot.type)) {
            if (slot.type == SettingType::Float)
                slot.floatValue = sqlite3_column_double(stmt, 2);
            else
                slot.intValue = sqlite3_column_int64(stmt, 2);
            if (slot.type == SettingType::Bool) slot.intValue = slot.intValue != 0 ? 1 : 0;
        } else {
            log("SettingsStore: skipping key \"%s\" (type \"%s\" holding %s), kept in the file as it is", key.c_str(),
                type.c_str(), number ? "a number" : "no number");
            continue;
        }
        loaded[key] = slot;
    }
    if (rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    for (auto& [key, slot] : slots_)
        if (slot.dirty) loaded[key] = slot;
    slots_ = std::move(loaded);
    return true;
}

// Loads a newer version's store through a read-only connection and closes it again: the values
// are read, flush() then writes nothing, and the file keeps every byte.
bool SettingsStore::openNewer(const std::string& path, int64_t version, std::string& problem) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 1000);
    const bool loaded = loadRows(problem);
    closeFile();
    if (!loaded) return false;  // left alone: open() never sets a newer store aside
    readOnly_ = true;
    log("SettingsStore: %s comes from a newer version (schema %lld); reading what this version knows, saving nothing",
        path.c_str(), static_cast<long long>(version));
    return true;
}

void SettingsStore::closeFile() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

// Renames a damaged file (and its journal or log, which would otherwise be
// replayed into the new store) to the first free "<path>.damaged-<N>".
void SettingsStore::setAside(const std::string& path, const std::string& problem) {
    std::error_code ec;
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path, target, ec);
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(path + sidecar, ignored)) fs::rename(path + sidecar, target + sidecar, ignored);
    }
    if (ec)
        log("SettingsStore: %s is damaged (%s) and could not be moved aside: %s", path.c_str(), problem.c_str(),
            ec.message().c_str());
    else
        log("SettingsStore: %s is damaged (%s); kept as %s, starting from defaults", path.c_str(), problem.c_str(),
            target.c_str());
}

void SettingsStore::close() {
    if (!db_) return;
    flush();
    stopWriter();
    closeFile();
}

void SettingsStore::resetForTests() {
    stopWriter();
    closeFile();
    readOnly_ = false;
    slots_.clear();
    unwrittenInline_.clear();
    leftUnwritten_.clear();
    wanted_ = attempted_ = committed_ = 0;
    writeFailed_ = false;
    problem_.clear();
    folder_.clear();
    inlineWrites_ = false;
    flushWaits_ = false;
    flushListener_ = nullptr;
}

void SettingsStore::setInlineWrites(bool inlineWrites) {
    if (inlineWrites == inlineWrites_) return;
    stopWriter();  // what was handed to the writer is written first
    inlineWrites_ = inlineWrites;
}

// Every set marks the key, even with an equal value, so a key the game wrote is stored and dumped.
void SettingsStore::set(const std::string& key, SettingType type, int64_t intValue, double floatValue) {
    Slot& slot = slots_[key];
    slot.type = type;
    slot.intValue = intValue;
    slot.floatValue = floatValue;
    slot.dirty = true;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, SettingType::Integer, value, 0); }
void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, SettingType::Bool, value ? 1 : 0, 0); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { set(key, SettingType::Float, 0, value); }

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return defaultValue;
    const Slot& slot = it->second;
    // Stored values outside the int range (a float of 1e300, a wide integer) hold at its ends.
    return slot.type == SettingType::Float ? saturatingCast<int>(slot.floatValue) : saturatingInt(slot.intValue);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return defaultValue;
    const Slot& slot = it->second;
    return slot.type == SettingType::Float ? slot.floatValue != 0.0 : slot.intValue != 0;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return defaultValue;
    const Slot& slot = it->second;
    return slot.type == SettingType::Float ? saturatingFloat(slot.floatValue) : static_cast<float>(slot.intValue);
}

bool SettingsStore::flush() {
    if (!db_) return true;
    std::vector<Change> changes;
    for (auto& [key, slot] : slots_)
        if (slot.dirty) {
            changes.push_back({key, slot});
            slot.dirty = false;
        }
    if (inlineWrites_) {
        for (Change& c : changes) unwrittenInline_[c.key] = c.slot;
        std::string problem;
        ++wanted_;
        if (unwrittenInline_.empty() || writeRows(unwrittenInline_, problem)) {
            unwrittenInline_.clear();
            committed_ = attempted_ = wanted_;
            setProblem("");
            return true;
        }
        attempted_ = wanted_;
        log("SettingsStore: flush failed: %s", problem.c_str());
        setProblem(problem);
        return false;  // kept for the next flush
    }
    if (!writer_.joinable()) startWriter();
    std::unique_lock<std::mutex> lock(mutex_);
    if (changes.empty() && !writeFailed_) return true;
    handed_.insert(handed_.end(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
    const uint64_t target = ++wanted_;
    wake_.notify_one();
    if (flushWaits_) written_.wait(lock, [&] { return attempted_ >= target; });
    return true;
}

void SettingsStore::setFlushWaits(bool waits) { flushWaits_ = waits; }

bool SettingsStore::waitForWriter() {
    if (inlineWrites_) return unwrittenInline_.empty();
    if (!writer_.joinable()) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    if (writeFailed_ && attempted_ == wanted_) {
        ++wanted_;  // one more try of what failed
        wake_.notify_one();
    }
    const uint64_t target = wanted_;
    written_.wait(lock, [&] { return attempted_ >= target; });
    return committed_ >= target;
}

// Flush numbers go on across writers, so a flush's number names it for the store's whole life.
void SettingsStore::startWriter() {
    stopping_ = false;
    writeFailed_ = false;
    attempted_ = wanted_;
    writer_ = std::thread([this] { writerLoop(); });
}

// Lets the writer finish every flush handed to it, then ends it.
void SettingsStore::stopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
    }
    writer_.join();
    handed_.clear();
    // What the writer could not write is still unsaved: the next flush (of a later open) takes it.
    for (const auto& [key, slot] : leftUnwritten_) {
        auto it = slots_.find(key);
        if (it != slots_.end()) it->second.dirty = true;
    }
    leftUnwritten_.clear();
}

// Takes the flushes handed so far, merges them in order (a later value of a key wins) into what
// is still unwritten, and commits that in one transaction. A failed write keeps its rows for
// the next try, so nothing flushed is dropped and nothing is written out of order.
// After a failed write the writer tries the same rows again every kRetrySeconds on its own, so
// space that comes back saves them even when the game flushes nothing more.
void SettingsStore::writerLoop() {
    std::map<std::string, Slot> unwritten;
    std::unique_lock<std::mutex> lock(mutex_);
    const auto due = [&] { return stopping_ || wanted_ > attempted_; };
    for (;;) {
        bool retry = false;
        if (writeFailed_ && !stopping_)
            retry = !wake_.wait_for(lock, std::chrono::duration<double>(kRetrySeconds), due);
        else
            wake_.wait(lock, due);
        if (!retry && wanted_ == attempted_) break;  // stopping, with nothing left to write
        const uint64_t target = wanted_;
        std::vector<Change> changes = std::move(handed_);
        handed_.clear();
        const bool failedBefore = writeFailed_;
        const std::string problemBefore = problem_;
        lock.unlock();
        for (Change& c : changes) unwritten[c.key] = c.slot;
        std::string problem;
        const bool ok = unwritten.empty() || writeRows(unwritten, problem);
        if (ok) unwritten.clear();
        // One line when saving stops working or its reason changes, one when it works again.
        if (!ok && (!failedBefore || problem != problemBefore))
            log("SettingsStore: flush failed: %s; the changes are kept and tried again", problem.c_str());
        if (ok && failedBefore) log("SettingsStore: the settings that could not be saved are on disk now");
        lock.lock();
        attempted_ = target;
        if (ok) committed_ = target;
        writeFailed_ = !ok;
        problem_ = ok ? std::string() : problem;
        written_.notify_all();
        if (!ok && stopping_) break;  // closing: the next open reads what is on disk
    }
    leftUnwritten_ = std::move(unwritten);
}

bool SettingsStore::writeRows(const std::map<std::string, Slot>& rows, std::string& problem) {
    const auto failed = [&] {
        problem = reasonFor(sqlite3_extended_errcode(db_), problem);
        return false;
    };
    if (!exec(db_, "BEGIN IMMEDIATE", problem)) return failed();
    for (const auto& [key, slot] : rows) {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, settingTypeName(slot.type), -1, SQLITE_STATIC);
        if (slot.type == SettingType::Float)
            sqlite3_bind_double(upsert_, 3, slot.floatValue);
        else
            sqlite3_bind_int64(upsert_, 3, slot.intValue);
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            problem = sqlite3_errmsg(db_);
            const int code = sqlite3_extended_errcode(db_);
            sqlite3_reset(upsert_);
            std::string ignored;
            exec(db_, "ROLLBACK", ignored);
            problem = reasonFor(code, problem);
            return false;
        }
    }
    sqlite3_reset(upsert_);
    if (!exec(db_, "COMMIT", problem)) {
        const int code = sqlite3_extended_errcode(db_);
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        problem = reasonFor(code, problem);
        return false;
    }
    if (flushListener_) flushListener_();
    return true;
}

std::vector<SettingsEntry> SettingsStore::entries() const {
    std::vector<SettingsEntry> out;
    out.reserve(slots_.size());
    for (const auto& [key, slot] : slots_) {
        Value value;
        switch (slot.type) {
            case SettingType::Integer:
                value = Value(slot.intValue);
                break;
            case SettingType::Bool:
                value = Value(slot.intValue != 0);
                break;
            case SettingType::Float:
                value = Value(dumpedFloat(slot.floatValue));
                break;
        }
        out.push_back({key, slot.type, std::move(value)});
    }
    return out;
}

}  // namespace engine
