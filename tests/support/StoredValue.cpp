/*
 * Each lookup opens the file, runs one bound query and closes again; the two public functions
 * differ only in the column getter they pass to readKey.
 */
#include "support/StoredValue.h"

#include <sqlite3.h>

namespace support {
namespace {

// Runs the one-row query for `key` and hands its statement to `read` when the key is there.
template <typename T, typename Read>
std::optional<T> readKey(const std::string& file, const std::string& key, Read read) {
    sqlite3* db = nullptr;
    std::optional<T> out;
    // Read-only without the create flag, so a missing file fails here instead of appearing as an
    // empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = read(st);
        }
        sqlite3_finalize(st);
    }
    // Outside the if because a failed open can still leave a handle to release.
    sqlite3_close(db);
    return out;
}

}  // namespace

std::optional<int64_t> storedInteger(const std::string& file, const std::string& key) {
    // sqlite converts on reading: a stored 2.7 comes back as 2.
    return readKey<int64_t>(file, key, [](sqlite3_stmt* st) { return sqlite3_column_int64(st, 0); });
}

std::optional<double> storedNumber(const std::string& file, const std::string& key) {
    return readKey<double>(file, key, [](sqlite3_stmt* st) { return sqlite3_column_double(st, 0); });
}

}  // namespace support
