#pragma once
// The preference store: a flat map from case-sensitive text keys to a 32-bit int, a 32-bit float
// or a text. Reading a missing key, or a key of another type, gives the caller's default. Every
// write is visible to the next read and durable when the call returns, unless the file cannot take
// it at that moment (another process holds its write lock, the disk is full): then the change waits
// and is saved at the next chance, without holding up the frame. The game uses a store from its
// main thread only; a store is not safe to share between threads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

// How a store file is opened.
enum class StoreAccess {
    // The game: holds the store for its run (a second game or a `prefs set` is refused while it
    // does), and moves a broken store of ours aside.
    Play,
    // A one-off change (`prefs set|delete`): refused while a game holds the store; a write that
    // cannot be saved throws std::runtime_error.
    Edit,
    // A look (`prefs list|get`): reads even a store a game holds and changes nothing on disk; a
    // missing file reads as an empty store.
    Read,
};

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    bool Exists(const std::string& key) const;
    std::int32_t ReadInt(const std::string& key, std::int32_t fallback = 0) const;
    float ReadFloat(const std::string& key, float fallback = 0.f) const;
    std::string ReadText(const std::string& key, const std::string& fallback = "") const;
    void WriteInt(const std::string& key, std::int32_t value);
    void WriteFloat(const std::string& key, float value);
    void WriteText(const std::string& key, const std::string& value);
    void Delete(const std::string& key);
    std::optional<PrefValue> Find(const std::string& key) const;
    // Every entry, sorted by key.
    std::vector<PrefEntry> Entries() const;

    // Changes kept in memory that are not on disk yet.
    virtual std::size_t Unsaved() const { return 0; }
    // Tries once, without waiting, to save the changes that are not on disk yet (each frame).
    virtual void SavePending() {}
    // False when the file cannot be written (a read-only file or folder, a full disk, or Read
    // access): values are still kept in memory for the run.
    virtual bool Saving() const { return true; }
    // The end of a run: tries for up to `seconds` to save what waits, and returns how many changes
    // could still not be saved (with the last reason in `problem`), for the run to report and fail
    // on. The store says nothing more of them when it closes.
    virtual std::size_t SaveBeforeClose(double seconds, std::string* problem = nullptr) {
        (void)seconds;
        (void)problem;
        return 0;
    }

    // A store in memory only (tests).
    static std::unique_ptr<PreferenceStore> InMemory();
    // The SQLite file store (WAL mode, written through, reads from memory). Only a file that
    // starts with SQLite's header and is plainly ours (its prefs table of our shape, or damaged
    // past reading after that header) is ever moved aside, and only by the game (Play): it goes
    // to "<path>.broken-<stamp>" (a warning names both paths) and a new, empty store takes its
    // place. A row that cannot be read is skipped with a warning naming its key. A read-only
    // file, folder or mount opens read-only, and so does a full disk, with one warning that
    // saving is off; a look (Read) reads them all. Throws std::runtime_error, one line naming the
    // path, leaving everything as it was and making nothing beside it, when: the path is not a
    // regular file (a folder, a FIFO, a device, a dangling link); it is any other program's file
    // (not SQLite's, another program's database, an empty one it has marked as its own); its
    // name leaves no room for the lock file and journal; the lock file cannot be made (a link is
    // never followed) or a game holds the store (Play, Edit); the store is broken (Edit, Read)
    // or read-only (Edit); or no store can be made there.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path, StoreAccess access = StoreAccess::Play);
    // $XDG_DATA_HOME/FOLDER/prefs.db, else ~/.local/share/FOLDER/prefs.db, where FOLDER is the
    // store folder the app names (Engine::Application()).
    static std::string DefaultPath();
    // The player's own data folder the store lies in: $XDG_DATA_HOME/FOLDER, else
    // ~/.local/share/FOLDER; throws std::runtime_error when neither variable helps.
    static std::string UserFolder();

protected:
    // Backends persist; the base keeps the map that serves reads.
    virtual void Persist(const std::string& key, const PrefValue* value) = 0;  // null: delete
    void Load(std::vector<PrefEntry> entries);
    // The value the key holds now, or null.
    const PrefValue* Current(const std::string& key) const;

private:
    void Store(const std::string& key, PrefValue value);

    std::unordered_map<std::string, PrefValue> _values;
};

// The store the running game reads and writes.
PreferenceStore& Prefs();
void SetPrefs(PreferenceStore* store);

}  // namespace Engine
