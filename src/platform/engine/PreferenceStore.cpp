#include "platform/engine/PreferenceStore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/AppSettings.h"
#include "platform/engine/InputFile.h"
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
// Opening may wait for another process's write; so may the prefs tool's one change. The game's
// writes never wait: a change the file cannot take now waits in memory for the next frame.
constexpr int OpenWaitMs = 2000;
constexpr int EditWaitMs = 2000;
constexpr int CloseWaitMs = 2000;

// Why a store could not be opened. broken: the file is a store of ours that cannot be read (not a
// database, damaged), which the game moves aside; otherwise (busy, another program's database,
// read-only for a change, out of memory) the file stays as it is.
struct OpenError : std::runtime_error {
    OpenError(const std::string& what, bool broken, int code = SQLITE_ERROR)
        : std::runtime_error(what), broken(broken), code(code) {}
    bool broken;
    int code;  // SQLite's result code
    std::string movedTo;  // where the broken file went, when it was moved aside
};

std::string MoveAside(const std::string& path);

bool Broken(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The disk cannot take a write: the game plays on what is saved, read-only.
bool NoRoom(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// The longest name SQLite and the store put beside the store's file: "-journal" (".lock" and
// "-wal" are shorter).
constexpr std::size_t LongestSuffix = 8;
constexpr std::size_t NameMax = 255;

// The path as a fault line writes it.
std::string Named(const std::string& path) { return FaultName(path); }

bool Beside(const std::string& path, const char* suffix) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path + suffix, ec));
}

// Empty when the file may be a store of ours by its first bytes (none yet, or SQLite's header),
// else why it is not. Read without blocking and without SQLite, which would make files beside it.
std::string NotSqlite(const std::string& path) {
    static constexpr char Header[16] = "SQLite format 3";  // and its closing zero byte
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "";  // SQLite says why
    char head[sizeof Header];
    std::size_t have = 0;
    while (have < sizeof head) {
        const ssize_t n = ::read(fd, head + have, sizeof head - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (have == 0 || (have == sizeof Header && std::memcmp(head, Header, sizeof Header) == 0)) return "";
    return "it is not a SQLite database (another program's file?); left it alone";
}

const char* SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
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

// The path as a file URI, every character but the plain ones escaped: SQLite reads a name that
// starts with "file:" as a URI, so a path such as "file:x?mode=memory" must not reach it as written.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789abcdef";
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// What sits at the path when it is neither missing nor a regular file (nor a link to one).
std::string WhatIsThere(const std::string& path) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (!fs::exists(link)) return "";
    const auto name = [](fs::file_type type) -> std::string {
        switch (type) {
            case fs::file_type::directory: return "a folder";
            case fs::file_type::fifo: return "a FIFO";
            case fs::file_type::character: return "a character device";
            case fs::file_type::block: return "a block device";
            case fs::file_type::socket: return "a socket";
            default: return "no regular file";
        }
    };
    if (fs::is_symlink(link)) {
        const fs::file_status target = fs::status(path, ec);
        if (!fs::exists(target)) return "a link to a missing file";
        return fs::is_regular_file(target) ? "" : "a link to " + name(target.type());
    }
    return fs::is_regular_file(link) ? "" : name(link.type());
}

// The game holds the store for its run, `prefs set` for its one change: an advisory lock on
// "<path>.lock", which the system drops with the process, so a killed game leaves nothing locked.
// The lock file is opened without following a link (a link planted there would make us create
// or lock its target) and without blocking (a FIFO). When it cannot be made the store is not
// opened for writing at all: two games on one store would overwrite each other's saves. Only a
// store that is read-only anyway (its folder cannot take the lock file) runs without one.
class StoreLock {
public:
    StoreLock() = default;
    StoreLock(const std::string& path, bool readOnly) {
        const std::string file = path + ".lock";
        constexpr int Flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        _fd = open(file.c_str(), O_RDWR | O_CREAT | Flags, 0644);
        int error = errno;
        // A lock file we may not write, or one already there in a folder we may not write, can
        // still be locked; a store that is read-only anyway needs none.
        if (_fd < 0 && (error == EACCES || error == EROFS || error == EPERM)) {
            _fd = open(file.c_str(), O_RDONLY | Flags);
            if (_fd < 0 && readOnly) return;
        }
        if (_fd < 0) {
            const std::string why = error == ELOOP ? std::string("it is a link; left it alone") : std::strerror(error);
            throw std::runtime_error("the preference store " + Named(path) + " cannot be locked: its lock file " +
                                     Named(file) + " cannot be made (" + why + "); not running unlocked");
        }
        struct stat st {};
        if (fstat(_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            Release();
            throw std::runtime_error("the preference store " + Named(path) + " cannot be locked: its lock file " +
                                     Named(file) + " is not a regular file; not running unlocked");
        }
        if (flock(_fd, LOCK_EX | LOCK_NB) == 0) return;
        error = errno;
        Release();
        if (error == EWOULDBLOCK)
            throw std::runtime_error("the preference store " + Named(path) + " is held by a running game");
        throw std::runtime_error("the preference store " + Named(path) + " cannot be locked (" + std::strerror(error) +
                                 "); not running unlocked");
    }
    bool Held() const { return _fd >= 0; }
    StoreLock(StoreLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    StoreLock& operator=(StoreLock&& other) noexcept {
        if (this != &other) {
            Release();
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
    ~StoreLock() { Release(); }

private:
    void Release() {
        if (_fd >= 0) close(_fd);
        _fd = -1;
    }
    int _fd = -1;
};

// Folds the log back into the store's file on a thread of its own, through a connection of its
// own, so that no write of the frame waits for it (SQLite would otherwise run it inside the
// commit that fills the log, a stall of milliseconds). Passive: it never holds up a writer, and
// the log keeps every commit until it is folded in, so a killed process loses nothing. Started
// at the first full log; the store's connection folds in the rest when it closes.
class Checkpointer {
public:
    explicit Checkpointer(std::string uri) : _uri(std::move(uri)) {}
    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> hold(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // The log has grown past a checkpoint's worth (called from the commit, on the frame's thread).
    void Ask() {
        {
            std::lock_guard<std::mutex> hold(_mutex);
            _asked = true;
        }
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        _wake.notify_one();
    }

private:
    void Run() {
        sqlite3* raw = nullptr;
        constexpr int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(_uri.c_str(), &raw, Flags, nullptr);
        Db db(raw);
        // A connection learns that the file is in WAL mode at its first read; a checkpoint
        // before it would do nothing.
        const bool ready =
            rc == SQLITE_OK && sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (;;) {
            std::unique_lock<std::mutex> hold(_mutex);
            _wake.wait(hold, [this] { return _asked || _stop; });
            if (_stop) return;
            _asked = false;
            hold.unlock();
            // A failed checkpoint (the file went read-only, the disk is full) leaves the log as
            // it is; the next one, or the close, tries again.
            if (ready) sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    }

    std::string _uri;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _asked = false;
    bool _stop = false;
};

// Pages in the log after which it is folded back: SQLite's own default.
constexpr int CheckpointPages = 1000;

class FileStore final : public PreferenceStore {
public:
    // Nothing is written to the file before it has proved to be a readable store of ours. A broken
    // file is moved aside while the failed connection is still open: closing it would delete the
    // journal beside the file, which belongs with the file. readOnlyFolder: the reason saving is
    // off when the folder cannot take the journal, else empty.
    FileStore(std::string path, StoreAccess access, std::string readOnlyFolder, bool existed, bool moveAsideWhenBroken)
        : _path(std::move(path)), _access(access), _readOnly(std::move(readOnlyFolder)) {
        try {
            Open(existed);
        } catch (OpenError& e) {
            if (moveAsideWhenBroken && e.broken) e.movedTo = MoveAside(_path);
            throw;
        }
    }

    ~FileStore() override {
        if (_pending.empty() || !_readOnly.empty() || _closing) return;
        // The game is closing: a last chance that may wait a little.
        sqlite3_busy_timeout(_db.get(), CloseWaitMs);
        const std::string problem = Save();
        if (!problem.empty())
            Log::Warning("preference store " + _path + ": " + std::to_string(_pending.size()) +
                         " changes were not saved (" + problem + ")");
    }

    const std::string& ReadOnlyReason() const { return _readOnly; }

    std::size_t SaveBeforeClose(double seconds, std::string* problem) override {
        _closing = true;
        if (_pending.empty() || !_readOnly.empty()) return 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::string last;
        for (;;) {
            using std::chrono::milliseconds;
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
            sqlite3_busy_timeout(_db.get(), static_cast<int>(std::clamp<long long>(left.count(), 0, 250)));
            last = Save();
            if (last.empty() || left.count() <= 0) break;
            // Not a lock held by another process (a full disk): try again a little later.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        sqlite3_busy_timeout(_db.get(), 0);
        if (problem) *problem = last;
        return _pending.size();
    }

    std::size_t Unsaved() const override { return _pending.size(); }
    bool Saving() const override { return _readOnly.empty(); }

    void SavePending() override {
        if (_pending.empty() || !_readOnly.empty()) return;
        const std::string problem = Save();
        if (problem.empty()) {
            if (_waiting) Log::Info("preference store " + _path + ": saved the changes that were waiting");
            _waiting = false;
            return;
        }
        if (_access == StoreAccess::Edit) {
            _pending.clear();
            throw std::runtime_error("cannot save to the preference store " + _path + ": " + problem);
        }
        if (!_waiting)
            Log::Warning("preference store " + _path + ": cannot save now (" + problem + "); " +
                         std::to_string(_pending.size()) + " changes wait to be saved");
        _waiting = true;
    }

private:
    void Open(bool existed) {
        bool ours = false;
        if (existed) {
            // A first look through a connection that cannot write: one that could would delete the
            // journal beside a broken file when it closes. With no journal beside the file, the
            // file alone is the store: the look is immutable and makes nothing beside it (another
            // program's database in WAL mode would otherwise get an index and a log we leave
            // behind), and it reads a store on a read-only folder or mount.
            const bool alone = !Beside(_path, "-wal") && !Beside(_path, "-journal");
            Connect(SQLITE_OPEN_READONLY, alone);
            // A game killed in the middle of a save in rollback-journal mode (its very first one,
            // before the store turns to its log) leaves a journal that must be played back before
            // the file can be read at all, and only a connection that may write can do that. A
            // look (`prefs list`) plays it back too: it then sees what the next game will.
            if (!alone && _readOnly.empty() && MustPlayBackJournal()) {
                Lock();
                Connect(SQLITE_OPEN_READWRITE);
            }
            CheckIntegrity();
            ours = CheckTables();
            if (_access == StoreAccess::Read || !_readOnly.empty()) {
                if (_access != StoreAccess::Read) Lock();
                if (ours) Load(ReadAll());
                return;
            }
        }
        Lock();
        // The look stays open: when the disk cannot take a write, the game plays on what it read.
        Db look = std::move(_db);
        const bool logThere = Beside(_path, "-wal");
        try {
            OpenForWriting(ours);
        } catch (const OpenError& e) {
            if (_access != StoreAccess::Play || e.broken || !NoRoom(e.code)) throw;
            _upsert.reset();
            _delete.reset();
            _db.reset();
            if (!existed) RemoveWhatWeMade();
            // Without a log before, nobody else has the store open (we hold its lock), and the
            // empty log and the index the failed attempt began are ours to take back.
            else if (!logThere) RemoveSiblingsWeMade();
            _readOnly = std::string("the disk cannot take a write (") + e.what() + ")";
            _db = std::move(look);
            if (ours) Load(ReadAll());
        }
    }

    // A store that could not be made leaves no empty file behind.
    void RemoveWhatWeMade() const {
        std::error_code ec;
        for (const char* sibling : {"-journal", "-wal", "-shm"})
            if (fs::is_regular_file(fs::symlink_status(_path + sibling, ec))) fs::remove(_path + sibling, ec);
        if (fs::is_regular_file(fs::symlink_status(_path, ec)) && fs::file_size(_path, ec) == 0 && !ec)
            fs::remove(_path, ec);
    }

    void RemoveSiblingsWeMade() const {
        std::error_code ec;
        const std::string log = _path + "-wal";
        if (fs::is_regular_file(fs::symlink_status(log, ec)) && fs::file_size(log, ec) == 0 && !ec) fs::remove(log, ec);
        if (!Beside(_path, "-wal")) fs::remove(_path + "-shm", ec);
    }

    void Lock() {
        if (!_lock.Held()) _lock = StoreLock(_path, !_readOnly.empty());
    }

    void OpenForWriting(bool ours) {
        Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // A file we may not write opens read-only even when asked for more.
        if (sqlite3_db_readonly(_db.get(), "main") == 1) {
            if (_access == StoreAccess::Edit) throw OpenError("it is read-only", false);
            _readOnly = "it is read-only";
            if (ours) Load(ReadAll());
            return;
        }
        // A store of ours is opened without the write lock, so a game starts while another
        // process writes (its own changes wait); a new store's table is made under it, which
        // fails on a file we may not write before anything has changed.
        if (!ours) {
            Exec("BEGIN IMMEDIATE");
            Exec(CreateTable);
            Exec("COMMIT");
        }
        Load(ReadAll());
        _upsert = Prepare(
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
            SQLITE_PREPARE_PERSISTENT);
        _delete = Prepare("DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
        // A commit in WAL mode survives a crash of the process; NORMAL skips the sync per commit
        // that only power loss would need.
        if (PragmaText("PRAGMA journal_mode=WAL") != "wal") throw OpenError("WAL mode is not available here", false);
        Exec("PRAGMA synchronous=NORMAL");
        sqlite3_busy_timeout(_db.get(), _access == StoreAccess::Edit ? EditWaitMs : 0);
        _begin = Prepare("BEGIN IMMEDIATE", SQLITE_PREPARE_PERSISTENT);
        _commit = Prepare("COMMIT", SQLITE_PREPARE_PERSISTENT);
        if (_access == StoreAccess::Play) {
            _checkpointer = std::make_unique<Checkpointer>(FileUri(_path));
            sqlite3_wal_autocheckpoint(_db.get(), 0);
            sqlite3_wal_hook(_db.get(), &FileStore::LogGrew, this);
        }
    }

    static int LogGrew(void* self, sqlite3*, const char*, int pages) {
        if (pages >= CheckpointPages) static_cast<FileStore*>(self)->_checkpointer->Ask();
        return SQLITE_OK;
    }

    static int Step(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // immutable: in a folder nobody may write, with no journal to replay, the file cannot change,
    // and SQLite need not make the index beside it that it could not make there.
    void Connect(int flags, bool immutable = false) {
        _db.reset();
        sqlite3* raw = nullptr;
        const std::string name = FileUri(_path) + (immutable ? "?immutable=1" : "");
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        _db.reset(raw);
        if (rc != SQLITE_OK) Fail(rc);
        sqlite3_busy_timeout(_db.get(), OpenWaitMs);
    }

    void Persist(const std::string& key, const PrefValue*) override {
        if (!_readOnly.empty()) return;
        _pending.insert(key);
        SavePending();
    }

    // Writes every waiting change in one transaction; empty when done, else what went wrong (the
    // changes keep waiting).
    std::string Save() {
        // One change is one statement, its own transaction; more go in one.
        const bool one = _pending.size() == 1;
        int rc = one ? SQLITE_OK : Step(_begin.get());
        for (auto it = _pending.begin(); rc == SQLITE_OK && it != _pending.end(); ++it) rc = Write(*it);
        if (rc == SQLITE_OK && !one) rc = Step(_commit.get());
        if (rc == SQLITE_OK) {
            _pending.clear();
            return "";
        }
        std::string problem = sqlite3_errmsg(_db.get());
        if (!sqlite3_get_autocommit(_db.get())) sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return problem;
    }

    int Write(const std::string& key) {
        const PrefValue* value = Current(key);
        sqlite3_stmt* s = value ? _upsert.get() : _delete.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) std::visit([s](const auto& v) { Bind(s, v); }, *value);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // True when the file cannot be read through this read-only connection until a journal left
    // by a killed process is played back.
    bool MustPlayBackJournal() const {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(_db.get(), "SELECT count(*) FROM sqlite_master", -1, &raw, nullptr) != SQLITE_OK)
            return sqlite3_extended_errcode(_db.get()) == SQLITE_READONLY_ROLLBACK;
        Stmt s(raw);
        return sqlite3_step(s.get()) != SQLITE_ROW && sqlite3_extended_errcode(_db.get()) == SQLITE_READONLY_ROLLBACK;
    }

    [[noreturn]] void Fail(int rc) const {
        throw OpenError(_db ? sqlite3_errmsg(_db.get()) : sqlite3_errstr(rc), Broken(rc), rc);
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
        if (result != "ok") throw OpenError("damaged: " + result, true, SQLITE_CORRUPT);
    }

    // True when the prefs table is there. An empty database becomes a store; a valid database
    // without our table, or with a prefs table of another shape, belongs to someone else.
    bool CheckTables() const {
        Stmt s = Prepare(
            "SELECT count(*), "
            "(SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)) "
            "FROM sqlite_master");
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) Fail(rc);
        const bool empty = sqlite3_column_int(s.get(), 0) == 0;
        const std::string columns = ColumnText(s.get(), 1);
        if (columns == "key,type,value") return true;
        if (empty) {
            // An empty database that another program has marked as its own.
            const std::string app = PragmaText("PRAGMA application_id"), version = PragmaText("PRAGMA user_version");
            if (app != "0" || version != "0")
                throw OpenError("another program's empty database (application_id " + app + ", user_version " +
                                    version + "); left it alone",
                                false);
            return false;
        }
        throw OpenError(columns.empty() ? "another program's database (it has no prefs table); left it alone"
                                        : "another program's database (its prefs table is not ours); left it alone",
                        false);
    }

    std::vector<PrefEntry> ReadAll() const {
        Stmt s = Prepare("SELECT key, type, value FROM prefs");
        std::vector<PrefEntry> entries;
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            std::string problem;
            if (auto entry = Row(s.get(), problem))
                entries.push_back(std::move(*entry));
            else
                Log::Warning("preference store " + _path + ": skipped key \"" + ColumnText(s.get(), 0) +
                             "\": " + problem + "; kept every other key");
        }
        if (rc != SQLITE_DONE) Fail(rc);
        return entries;
    }

    // The row's entry, or nothing with the reason it cannot be read.
    static std::optional<PrefEntry> Row(sqlite3_stmt* s, std::string& problem) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            problem = std::string("the key is ") + SqliteTypeName(sqlite3_column_type(s, 0)) + ", not a text";
            return std::nullopt;
        }
        std::string key = ColumnText(s, 0);
        const int valueType = sqlite3_column_type(s, 2);
        const bool codeIsInt = sqlite3_column_type(s, 1) == SQLITE_INTEGER;
        const sqlite3_int64 code = codeIsInt ? sqlite3_column_int64(s, 1) : -1;
        const char* wanted = nullptr;
        switch (code) {
            case IntCode: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    return PrefEntry{std::move(key), static_cast<std::int32_t>(v)};
                if (valueType == SQLITE_INTEGER) {
                    problem = "the int " + std::to_string(v) + " is outside 32 bits";
                    return std::nullopt;
                }
                wanted = "an int";
                break;
            }
            case FloatCode:
                if (valueType == SQLITE_FLOAT)
                    return PrefEntry{std::move(key), static_cast<float>(sqlite3_column_double(s, 2))};
                if (valueType == SQLITE_NULL) return PrefEntry{std::move(key), std::numeric_limits<float>::quiet_NaN()};
                wanted = "a float";
                break;
            case TextCode:
                if (valueType == SQLITE_TEXT) return PrefEntry{std::move(key), ColumnText(s, 2)};
                wanted = "a text";
                break;
            default:
                problem = "unknown type code \"" + ColumnText(s, 1) + "\"";
                return std::nullopt;
        }
        problem = std::string(wanted) + " holding " + SqliteTypeName(valueType);
        return std::nullopt;
    }

    std::string _path;
    StoreAccess _access;
    std::string _readOnly;  // why saving is off, else empty
    StoreLock _lock;
    // Declared before the statements, so they are finalized before it closes.
    Db _db;
    Stmt _upsert;
    Stmt _delete;
    Stmt _begin;
    Stmt _commit;
    // Declared after the connection: it stops, and closes its own, before the store's closes.
    std::unique_ptr<Checkpointer> _checkpointer;
    std::set<std::string> _pending;  // keys whose value in memory is not on disk yet
    bool _waiting = false;           // a warning has said that changes wait
    bool _closing = false;           // the owner has taken the last save and its report
};

void Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw std::runtime_error("cannot move the broken preference store " + from + " aside: " + ec.message());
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
    for (int n = 2; fs::exists(fs::symlink_status(moved, ec)); ++n) moved = base + "-" + std::to_string(n);
    Rename(path, moved);
    // A stale journal left beside a new store would be replayed into it.
    for (const char* sibling : {"-wal", "-shm", "-journal"})
        if (fs::is_regular_file(fs::symlink_status(path + sibling, ec))) Rename(path + sibling, moved + sibling);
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

const PrefValue* PreferenceStore::Current(const std::string& key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::string& path, StoreAccess access) {
    const std::string name = Named(path);
    if (const std::string kind = WhatIsThere(path); !kind.empty())
        throw std::runtime_error("the preference store " + name + " is " + kind + ", not a file; left it alone");
    if (const std::size_t length = fs::path(path).filename().string().size(); length + LongestSuffix > NameMax)
        throw std::runtime_error("the preference store " + name + ": its name is too long (" + std::to_string(length) +
                                 " bytes; at most " + std::to_string(NameMax - LongestSuffix) +
                                 ", to leave room for its lock file and journal)");
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    // A look into a store that does not exist leaves no trace.
    if (access == StoreAccess::Read && !existed) return InMemory();
    const char* verb = access == StoreAccess::Edit   ? "cannot change the preference store "
                       : access == StoreAccess::Read ? "cannot read the preference store "
                                                     : "cannot open the preference store ";
    // Only a file that starts as SQLite's do can be ours; anything else is never moved or written.
    if (existed)
        if (const std::string why = NotSqlite(path); !why.empty()) throw std::runtime_error(verb + name + ": " + why);
    const fs::path parent = fs::path(path).parent_path();
    ec.clear();
    if (access != StoreAccess::Read && !parent.empty()) fs::create_directories(parent, ec);
    if (ec) throw std::runtime_error("cannot create the folder of the preference store " + name + ": " + ec.message());
    const std::string folder = parent.empty() ? "." : parent.string();
    // The journal goes beside the file: a folder we may not write makes the store read-only.
    std::string readOnlyFolder;
    if (access != StoreAccess::Read && ::access(folder.c_str(), W_OK) != 0) {
        readOnlyFolder = "the folder " + Named(folder) + " is read-only";
        if (!existed) throw std::runtime_error("cannot create the preference store " + name + ": " + readOnlyFolder);
        if (access == StoreAccess::Edit)
            throw std::runtime_error("cannot change the preference store " + name + ": " + readOnlyFolder);
    }
    // Only the game moves a broken store aside, and only a regular file: a link keeps pointing at it.
    const bool moveAside = access == StoreAccess::Play && existed && !fs::is_symlink(fs::symlink_status(path, ec));
    std::unique_ptr<FileStore> store;
    try {
        store = std::make_unique<FileStore>(path, access, readOnlyFolder, existed, moveAside);
    } catch (const OpenError& e) {
        if (e.movedTo.empty())
            throw std::runtime_error(verb + name + ": " + OneLine(e.what()) +
                                     (e.broken ? "; the game moves it aside when it starts" : ""));
        Log::Warning("preference store " + name + " cannot be read (" + OneLine(e.what()) + "); moved it to " +
                     Named(e.movedTo) + " and started with defaults");
        try {
            store = std::make_unique<FileStore>(path, access, readOnlyFolder, false, false);
        } catch (const OpenError& again) {
            throw std::runtime_error("cannot create the preference store " + name + ": " + OneLine(again.what()));
        }
    }
    if (!store->Saving() && access == StoreAccess::Play)
        Log::Warning("preference store " + name + ": " + OneLine(store->ReadOnlyReason()) +
                     "; saving is off for this run");
    return store;
}

std::string PreferenceStore::DefaultPath() { return (fs::path(UserFolder()) / "prefs.db").string(); }

std::string PreferenceStore::UserFolder() {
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
    return (base / folder).string();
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
