#pragma once
// The preference store: a flat map from case-sensitive text keys to a 32-bit int, a 32-bit float
// or a text. Reading a missing key, or a key of another type, gives the caller's default. Every
// write is visible to the next read and durable when the call returns. The game uses a store from
// its main thread only; a store is not safe to share between threads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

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

    // A store in memory only (tests).
    static std::unique_ptr<PreferenceStore> InMemory();
    // The SQLite file store (WAL mode, written through, reads from memory). A file that cannot be
    // opened or read as a store is moved aside with a time stamp (a warning names both paths) and
    // a new, empty store takes its place. Throws std::runtime_error naming the path only when no
    // store can be made there at all.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::string& path);
    // $XDG_DATA_HOME/FOLDER/prefs.db, else ~/.local/share/FOLDER/prefs.db, where FOLDER is the
    // store folder the app names (Engine::Application()).
    static std::string DefaultPath();

protected:
    // Backends persist; the base keeps the map that serves reads.
    virtual void Persist(const std::string& key, const PrefValue* value) = 0;  // null: delete
    void Load(std::vector<PrefEntry> entries);

private:
    void Store(const std::string& key, PrefValue value);

    std::unordered_map<std::string, PrefValue> _values;
};

// The store the running game reads and writes.
PreferenceStore& Prefs();
void SetPrefs(PreferenceStore* store);

}  // namespace Engine
