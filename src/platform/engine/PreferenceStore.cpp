#include "platform/engine/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/engine/AppSettings.h"
#include "platform/engine/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

PreferenceStore* g_prefs = nullptr;

// The value of the key when it holds a T, else null.
template <class T>
const T* Typed(const std::unordered_map<std::string, PrefValue>& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

class MemoryStore final : public PreferenceStore {
    void Persist(const std::string&, const PrefValue*) override {}
};

// ---- the file backend ----
//
// One table, one row per key:
//   prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
// type 0: value is an INTEGER (int32); 1: a REAL holding the float widened to double, or NULL for
// a NaN, which SQLite cannot hold as REAL; 2: a TEXT. The value column has no declared type so
// SQLite keeps each value as bound: a REAL column would read -0.0 back as 0.
enum TypeCode : int { IntCode = 0, FloatCode = 1, TextCode = 2 };

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// Another process (the prefs tool, a second game) may hold the write lock for a moment.
constexpr int BusyTimeoutMs = 2000;

// Why a store could not be opened. fileAtFault: the file itself is unusable (not a database,
// damaged, not our table, not writable) and is moved aside; otherwise (busy, out of memory, disk
// full) the file may be fine and stays untouched.
struct OpenError : std::runtime_error {
    OpenError(const std::string& what, bool fileAtFault) : std::runtime_error(what), fileAtFault(fileAtFault) {}
    bool fileAtFault;
    std::string movedTo;  // where the unusable file went, when it was moved aside
};

std::string MoveAside(const std::string& path);

bool FileAtFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, sqlite3_column_bytes(s, column)) : std::string();
}

void Bind(sqlite3_stmt* s, std::int32_t value) {
    sqlite3_bind_int(s, 2, IntCode);
    sqlite3_bind_int(s, 3, value);
}
void Bind(sqlite3_stmt* s, float value) {
    sqlite3_bind_int(s, 2, FloatCode);
    if (std::isnan(value))
        sqlite3_bind_null(s, 3);
    else
        sqlite3_bind_double(s, 3, value);
}
// SQLITE_STATIC: the text lives in the store's map for the whole statement.
void Bind(sqlite3_stmt* s, const std::string& value) {
    sqlite3_bind_int(s, 2, TextCode);
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

class FileStore final : public PreferenceStore {
public:
    // Nothing is written to the file before it has proved to be a readable, writable store. An
    // unusable file is moved aside while the failed connection is still open: closing it would
    // delete the journal beside the file, which belongs with the file.
    FileStore(std::string path, bool moveAsideWhenUnusable) : _path(std::move(path)) {
        try {
            Open();
        } catch (OpenError& e) {
            if (moveAsideWhenUnusable && e.fileAtFault) e.movedTo = MoveAside(_path);
            throw;
        }
    }

private:
    void Open() {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(_path.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        _db.reset(raw);
        if (rc != SQLITE_OK) Fail(rc);
        sqlite3_busy_timeout(_db.get(), BusyTimeoutMs);
        CheckIntegrity();
        CheckTables();
        // The write lock fails on a file we may not write, before anything has changed.
        Exec("BEGIN IMMEDIATE");
        Exec(CreateTable);
        Load(ReadAll());
        _upsert = Prepare(
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
            SQLITE_PREPARE_PERSISTENT);
        _delete = Prepare("DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
        Exec("COMMIT");
        // A commit in WAL mode survives a crash of the process; NORMAL skips the sync per commit
        // that only power loss would need.
        if (PragmaText("PRAGMA journal_mode=WAL") != "wal") throw OpenError("WAL mode is not available here", false);
        Exec("PRAGMA synchronous=NORMAL");
    }

    void Persist(const std::string& key, const PrefValue* value) override {
        sqlite3_stmt* s = value ? _upsert.get() : _delete.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) std::visit([s](const auto& v) { Bind(s, v); }, *value);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            Log::Warning("preference store " + _path + ": cannot save \"" + key + "\": " + sqlite3_errmsg(_db.get()));
        sqlite3_reset(s);
    }

    [[noreturn]] void Fail(int rc) const {
        throw OpenError(_db ? sqlite3_errmsg(_db.get()) : sqlite3_errstr(rc), FileAtFault(rc));
    }

    Stmt Prepare(const char* sql, unsigned flags = 0) const {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(_db.get(), sql, -1, flags, &raw, nullptr);
        Stmt s(raw);
        if (rc != SQLITE_OK) Fail(rc);
        return s;
    }

    void Exec(const char* sql) const {
        const int rc = sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
    }

    // The first row's first column of a statement that returns one.
    std::string PragmaText(const char* sql) const {
        Stmt s = Prepare(sql);
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) Fail(rc);
        return ColumnText(s.get(), 0);
    }

    void CheckIntegrity() const {
        const std::string result = PragmaText("PRAGMA quick_check");
        if (result != "ok") throw OpenError("damaged: " + result, true);
    }

    // An empty database becomes a store; one holding other tables but ours belongs to someone else.
    void CheckTables() const {
        Stmt s = Prepare(
            "SELECT count(*), count(*) FILTER (WHERE type = 'table' AND name = 'prefs') FROM sqlite_master");
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) Fail(rc);
        if (sqlite3_column_int(s.get(), 0) > 0 && sqlite3_column_int(s.get(), 1) == 0)
            throw OpenError("a database without a prefs table", true);
    }

    std::vector<PrefEntry> ReadAll() const {
        Stmt s = Prepare("SELECT key, type, value FROM prefs");
        std::vector<PrefEntry> entries;
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) entries.push_back(Row(s.get()));
        if (rc != SQLITE_DONE) Fail(rc);
        return entries;
    }

    static PrefEntry Row(sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER)
            throw OpenError("a row without a text key and a type", true);
        std::string key = ColumnText(s, 0);
        const int valueType = sqlite3_column_type(s, 2);
        switch (sqlite3_column_int64(s, 1)) {
            case IntCode: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    return {std::move(key), static_cast<std::int32_t>(v)};
                break;
            }
            case FloatCode:
                if (valueType == SQLITE_FLOAT) return {std::move(key), static_cast<float>(sqlite3_column_double(s, 2))};
                if (valueType == SQLITE_NULL) return {std::move(key), std::numeric_limits<float>::quiet_NaN()};
                break;
            case TextCode:
                if (valueType == SQLITE_TEXT) return {std::move(key), ColumnText(s, 2)};
                break;
        }
        throw OpenError("key \"" + key + "\" holds an unreadable value", true);
    }

    std::string _path;
    // Declared before the statements, so they are finalized before it closes.
    Db _db;
    Stmt _upsert;
    Stmt _delete;
};

void Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw std::runtime_error("cannot move the unreadable preference store " + from + " aside: " + ec.message());
}

// Moves the file and its SQLite siblings to "<path>.broken-<YYYYmmdd-HHMMSS>"; returns the new path.
std::string MoveAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    std::string moved = base;
    std::error_code ec;
    // A second failure within the same second must not replace the first moved file.
    for (int n = 2; fs::exists(moved, ec); ++n) moved = base + "-" + std::to_string(n);
    Rename(path, moved);
    // A stale journal left beside a new store would be replayed into it.
    for (const char* sibling : {"-wal", "-shm", "-journal"})
        if (fs::exists(path + sibling, ec)) Rename(path + sibling, moved + sibling);
    return moved;
}

}  // namespace

bool PreferenceStore::Exists(const std::string& key) const { return _values.find(key) != _values.end(); }

std::int32_t PreferenceStore::ReadInt(const std::string& key, std::int32_t fallback) const {
    const auto* v = Typed<std::int32_t>(_values, key);
    return v ? *v : fallback;
}

float PreferenceStore::ReadFloat(const std::string& key, float fallback) const {
    const auto* v = Typed<float>(_values, key);
    return v ? *v : fallback;
}

std::string PreferenceStore::ReadText(const std::string& key, const std::string& fallback) const {
    const auto* v = Typed<std::string>(_values, key);
    return v ? *v : fallback;
}

void PreferenceStore::WriteInt(const std::string& key, std::int32_t value) { Store(key, value); }
void PreferenceStore::WriteFloat(const std::string& key, float value) { Store(key, value); }
void PreferenceStore::WriteText(const std::string& key, const std::string& value) { Store(key, value); }

// Memory first: the game keeps the value for this run even when saving it fails (a warning says so).
void PreferenceStore::Store(const std::string& key, PrefValue value) {
    const auto it = _values.insert_or_assign(key, std::move(value)).first;
    Persist(key, &it->second);
}

void PreferenceStore::Delete(const std::string& key) {
    if (_values.erase(key) > 0) Persist(key, nullptr);
}

std::optional<PrefValue> PreferenceStore::Find(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) entries.push_back({key, value});
    std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

void PreferenceStore::Load(std::vector<PrefEntry> entries) {
    for (auto& e : entries) _values.insert_or_assign(std::move(e.key), std::move(e.value));
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::string& path) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) throw std::runtime_error("cannot create the folder of the preference store " + path + ": " + ec.message());
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    try {
        return std::make_unique<FileStore>(path, existed);
    } catch (const OpenError& e) {
        if (e.movedTo.empty()) throw std::runtime_error("cannot open the preference store " + path + ": " + e.what());
        Log::Warning("preference store " + path + " cannot be read (" + e.what() + "); moved it to " + e.movedTo +
                     " and started with defaults");
    }
    try {
        return std::make_unique<FileStore>(path, false);
    } catch (const OpenError& e) {
        throw std::runtime_error("cannot create the preference store " + path + ": " + e.what());
    }
}

std::string PreferenceStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            throw std::runtime_error("no folder for the preference store: neither XDG_DATA_HOME nor HOME is set");
        base = fs::path(home) / ".local" / "share";
    }
    const std::string& folder = Application().storeFolder;
    if (folder.empty()) throw std::runtime_error("no folder for the preference store: the app names none");
    return (base / folder / "prefs.db").string();
}

PreferenceStore& Prefs() {
    if (g_prefs) return *g_prefs;
    // No runtime installed a store (a tool, a test without the harness): a memory store keeps the
    // game's reads and writes working.
    static const std::unique_ptr<PreferenceStore> fallback = PreferenceStore::InMemory();
    return *fallback;
}

void SetPrefs(PreferenceStore* store) { g_prefs = store; }

}  // namespace Engine
