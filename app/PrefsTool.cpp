#include "PrefsTool.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "platform/engine/InputFile.h"
#include "platform/engine/PreferenceStore.h"

namespace App {

namespace {

using Engine::PrefValue;
using Engine::PreferenceStore;

constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int BadCommandLine = 2;

constexpr const char* UsageLine = "parking prefs [--prefs PATH] list | get KEY | set KEY int|float|text VALUE | delete KEY";

int Usage(std::ostream& err, const std::string& problem) {
    err << "parking prefs: " << problem << " (usage: " << UsageLine << ")\n";
    return BadCommandLine;
}

// The number the whole word spells, or nothing (trailing characters, out of range).
template <class T>
std::optional<T> ParseWhole(const std::string& word) {
    T value{};
    const char* end = word.data() + word.size();
    // from_chars skips no leading blanks and ignores the locale. "12x" converts 12 but stops at
    // the x, so the stop != end test refuses it; an empty word gives an error code.
    const auto [stop, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Relies on Parse having refused other type names, because whatever is neither int nor float is
// taken as text. Text is accepted as it stands, even empty; only the numbers can yield nothing.
std::optional<PrefValue> ParseValue(const std::string& type, const std::string& word) {
    if (type == "int") {
        if (auto v = ParseWhole<std::int32_t>(word)) return *v;
    } else if (type == "float") {
        if (auto v = ParseWhole<float>(word)) return *v;
    } else {
        return word;
    }
    return std::nullopt;
}

const char* TypeName(const PrefValue& value) {
    // The order must follow the alternatives of PrefValue, since index() picks the name; a new
    // alternative needs a name here too.
    static constexpr const char* Names[] = {"int", "float", "text"};
    return Names[value.index()];
}

// Floats in their shortest form that reads back to the same float.
std::string Format(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Large enough for either number, which is why the error code goes unchecked: the longest int
    // is the 11 characters of -2147483648, and a shortest-form float takes about 15. to_chars
    // writes no terminator, so result.ptr marks the end.
    char buffer[32];
    const auto result = std::holds_alternative<float>(value)
                            ? std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value))
                            : std::to_chars(buffer, buffer + sizeof buffer, std::get<std::int32_t>(value));
    return std::string(buffer, result.ptr);
}

// A key or text as `list` writes it: one entry a line, so a newline (or any control character)
// is escaped as OneLine does, and a backslash doubled so that an escape reads back unambiguously.
// `get` prints a value as it is.
std::string Listed(const std::string& text) {
    std::string doubled;
    for (char c : text) {
        if (c == '\\') doubled += '\\';
        doubled += c;
    }
    return Engine::OneLine(doubled);
}

struct Command {
    std::string path;
    std::string verb;
    std::string key;
    PrefValue value;  // set only
};

// The command, or the exit status of a bad command line (its error already written).
std::variant<Command, int> Parse(const std::vector<std::string>& args, std::ostream& err) {
    Command c;
    // Index of the first word not yet consumed.
    std::size_t at = 0;
    if (at < args.size() && args[at] == "--prefs") {
        // An empty path has to be refused, because Run reads an empty Command::path as the default
        // store and would work on that instead.
        if (at + 1 == args.size() || args[at + 1].empty()) return Usage(err, "--prefs needs a path");
        c.path = args[at + 1];
        at += 2;
    }
    if (at == args.size()) return Usage(err, "missing command");
    c.verb = args[at++];
    // For `set volume float 0.5` the verb is consumed, at is 1 and three operands remain.
    const std::size_t operands = args.size() - at;
    std::size_t wanted = 0;
    if (c.verb == "get" || c.verb == "delete")
        wanted = 1;
    else if (c.verb == "set")
        wanted = 3;
    else if (c.verb != "list")
        return Usage(err, "unknown command \"" + c.verb + "\"");
    if (operands != wanted)
        return Usage(err, c.verb + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") +
                              ", not " + std::to_string(operands));
    // The count test above guarantees that args[at], and for `set` the two words after it, exist.
    if (wanted > 0) c.key = args[at];
    if (c.verb == "set") {
        const std::string& type = args[at + 1];
        const std::string& word = args[at + 2];
        if (type != "int" && type != "float" && type != "text")
            return Usage(err, "unknown type \"" + type + "\", expected int, float or text");
        // Converting here makes a malformed value a command line error: `set k int 1.5` stops at
        // the point and returns 2 with the store unopened.
        const auto value = ParseValue(type, word);
        if (!value) return Usage(err, "\"" + word + "\" is not a valid " + type);
        c.value = *value;
    }
    return c;
}

int Run(const Command& c, std::ostream& out) {
    const std::string path = c.path.empty() ? PreferenceStore::DefaultPath() : c.path;
    // Only `set` makes a store file: deleting from a store that does not exist leaves no trace.
    std::error_code ec;
    if (c.verb == "delete" && !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return Done;
    // A look reads even the store of a running game; a change is refused while a game holds it,
    // and a change that cannot be saved throws.
    const bool change = c.verb == "set" || c.verb == "delete";
    const auto store = PreferenceStore::OpenFile(path, change ? Engine::StoreAccess::Edit : Engine::StoreAccess::Read);
    if (c.verb == "list") {
        for (const auto& e : store->Entries())
            out << Listed(e.key) << ' ' << TypeName(e.value) << ' ' << Listed(Format(e.value)) << '\n';
    } else if (c.verb == "get") {
        const auto value = store->Find(c.key);
        if (!value) return Failed;
        out << Format(*value) << '\n';
    } else if (c.verb == "set") {
        if (const auto* i = std::get_if<std::int32_t>(&c.value))
            store->WriteInt(c.key, *i);
        else if (const auto* f = std::get_if<float>(&c.value))
            store->WriteFloat(c.key, *f);
        else
            store->WriteText(c.key, std::get<std::string>(c.value));
    } else {
        store->Delete(c.key);
    }
    return Done;
}

}  // namespace

std::string PrefsUsageText() {
    std::string store;
    try {
        store = "default " + PreferenceStore::DefaultPath();
    } catch (const std::runtime_error& e) {
        store = std::string("no default: ") + e.what();
    }
    return std::string("usage: ") + UsageLine +
           "\n\n"
           "Reads and edits the saved game (" + store + ").\n"
           "  list               every key: KEY TYPE VALUE, sorted by key\n"
           "  get KEY            the value alone (exit 1 when the key is missing)\n"
           "  set KEY TYPE VALUE writes it (refused while a game holds the store)\n"
           "  delete KEY         removes it (likewise)\n";
}

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto parsed = Parse(args, err);
    // An int here means Parse has already written its error.
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    try {
        return Run(std::get<Command>(parsed), out);
    } catch (const std::exception& e) {
        err << "parking prefs: " << e.what() << '\n';
        return Failed;
    }
}

}  // namespace App
