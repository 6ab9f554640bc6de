/*
 * Turns the text of a script into a list of commands, guided by the rows of the command table.
 * ParseScript cuts the text into lines, ParseCommand finds the row by the first word or two, and
 * ReadArg reads one argument after another and stores it through the member pointer its ScriptArg
 * carries. The functions in Arg build those descriptions for the table. LineParser keeps the first
 * error and adds the usage, ParseScript puts file and line in front, and the first bad line ends
 * the parse.
 */
#include "ScriptParse.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "platform/engine/InputFile.h"

#include "ScriptCommands.h"
#include "ScriptWords.h"

namespace App {

using namespace ScriptWords;

// The view points into the table row, which lives as long as the program. A command without a row
// has an empty name.
std::string_view ScriptCommand::Name() const { return entry ? std::string_view(entry->name) : std::string_view(); }

namespace Arg {
// The member pointer decides which field of the command receives the word, so ReadArg needs no
// knowledge of single commands.
ScriptArg Word(const char* what, std::string ScriptCommand::*to) {
    ScriptArg a;
    a.type = ScriptArg::Type::Word;
    a.what = what;
    a.text = to;
    return a;
}
// Nothing after the name is accepted as an empty text, so expect text NAME alone asks for an empty
// label.
ScriptArg Text(std::string ScriptCommand::*to) {
    ScriptArg a;
    a.type = ScriptArg::Type::Text;
    a.what = "TEXT";
    a.text = to;
    return a;
}
ScriptArg TextRequired(const char* what, std::string ScriptCommand::*to) {
    ScriptArg a = Text(to);
    a.type = ScriptArg::Type::TextRequired;
    a.what = what;
    return a;
}
ScriptArg Count(const char* what, double most, double ScriptCommand::*to) {
    ScriptArg a;
    a.type = ScriptArg::Type::Count;
    a.what = what;
    a.number = to;
    a.most = most;
    return a;
}
// With least 1 and most 20, the word 0 is refused as too small and 21 as too large.
ScriptArg CountFrom(double least, double most, const char* what, double ScriptCommand::*to) {
    ScriptArg a = Count(what, most, to);
    a.least = least;
    return a;
}
// The check runs during parsing, and unknown supplies the noun for its message, as in: unknown pad
// axis "foo".
ScriptArg Known(const char* what, bool (*known)(const std::string&), const char* unknown,
                std::string ScriptCommand::*to) {
    ScriptArg a = Word(what, to);
    a.known = known;
    a.unknown = unknown;
    return a;
}
// Built on Count for the shared fields; the changed type is what lets fractions and negative
// values through.
ScriptArg Number(const char* what, double least, double most, double ScriptCommand::*to) {
    ScriptArg a = Count(what, most, to);
    a.type = ScriptArg::Type::Number;
    a.least = least;
    return a;
}
ScriptArg NonNegative(const char* what, double most, double ScriptCommand::*to) {
    ScriptArg a = Count(what, most, to);
    a.type = ScriptArg::Type::NonNegative;
    return a;
}
ScriptArg KeyName() {
    ScriptArg a;
    a.type = ScriptArg::Type::KeyName;
    a.what = "KEY";
    return a;
}
// No target field is set, because ReadArg writes this kind straight to down.
ScriptArg UpDown() {
    ScriptArg a;
    a.type = ScriptArg::Type::UpDown;
    a.what = "down or up";
    a.choices = {"down", "up"};
    return a;
}
// what stays unset here, as ReadArg makes the wording from the choices.
ScriptArg OneOf(std::vector<std::string> choices, std::string ScriptCommand::*to) {
    ScriptArg a;
    a.type = ScriptArg::Type::OneOf;
    a.text = to;
    a.choices = std::move(choices);
    return a;
}
ScriptArg NameThenNumber(const char* what, double least, double most) {
    ScriptArg a;
    a.type = ScriptArg::Type::NameThenNumber;
    a.least = least;
    a.most = most;
    a.what = what;
    a.text = &ScriptCommand::name;
    a.number = &ScriptCommand::x;
    return a;
}
// The fallback is stored as it is, without a range check. It applies when the line has ended, so
// an optional argument belongs at the end of a row.
ScriptArg Optional(ScriptArg arg, double fallback) {
    arg.optional = true;
    arg.fallback = fallback;
    return arg;
}
}  // namespace Arg

namespace {

// A bound as messages write it: 20, 0.5, 10000000.
std::string Figure(double v) {
    std::ostringstream out;
    // The default of six digits would write 10000000 as 1e+07.
    out.precision(12);
    out << v;
    return out.str();
}

// "down, move or up"
std::string Alternatives(const std::vector<std::string>& choices) {
    std::string out;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // With three choices the second is preceded by a comma and the third by "or"; with two,
        // the second gets "or" at once.
        if (i) out += i + 1 == choices.size() ? " or " : ", ";
        out += choices[i];
    }
    return out;
}

// The words of one line; a word in double quotes may hold spaces.
class Words {
public:
    // Keeps a view and no copy, so the line must outlive this object.
    explicit Words(std::string_view line) : _rest(line) {}

    bool AtEnd() {
        // Trimming changes _rest, and Next counts on that: after this call the first character
        // begins a word.
        _rest = Trim(_rest);
        return _rest.empty();
    }
    // False at the end of the line, or at a quote that is not closed (then `unclosed` is set).
    bool Next(std::string& word, bool& unclosed) {
        unclosed = false;
        if (AtEnd()) return false;
        if (_rest.front() == '"') {
            auto close = _rest.find('"', 1);
            if (close == std::string_view::npos) {
                unclosed = true;
                return false;
            }
            // For "Play Button" the closing quote is at index 12, so 11 characters are taken and
            // 13 removed. An empty pair of quotes gives an empty word, which still counts as a
            // word.
            word = std::string(_rest.substr(1, close - 1));
            _rest.remove_prefix(close + 1);
            return true;
        }
        // A quote inside a bare word is an ordinary character, since quotes are looked for at the
        // start of a word.
        auto end = _rest.find_first_of(" \t");
        word = std::string(_rest.substr(0, end));
        _rest.remove_prefix(end == std::string_view::npos ? _rest.size() : end);
        return true;
    }
    // Returns the raw text without consuming it. Quotes stay part of it, so an expected text is
    // written without them.
    std::string Rest() { return std::string(Trim(_rest)); }

private:
    std::string_view _rest;
};

// Reads one command's words, keeping the first thing that is wrong.
class LineParser {
public:
    explicit LineParser(std::string_view line) : _words(line) {}

    void SetUsage(std::string usage) { _usage = std::move(usage); }
    bool Word(std::string& out, const std::string& what) {
        bool unclosed = false;
        if (_words.Next(out, unclosed)) return true;
        return Fail(unclosed ? "a quote is not closed" : "missing " + what);
    }
    bool End() {
        if (_words.AtEnd()) return true;
        return Fail("unexpected " + Quoted(_words.Rest()));
    }
    bool AtEnd() { return _words.AtEnd(); }
    std::string Rest() { return _words.Rest(); }
    // The words come back even if a quote is left open, so the caller has to look at Error()
    // afterwards.
    std::vector<std::string> AllWords() {
        std::vector<std::string> out;
        std::string w;
        bool unclosed = false;
        while (_words.Next(w, unclosed)) out.push_back(w);
        if (unclosed) Fail("a quote is not closed");
        return out;
    }
    bool Fail(const std::string& what) {
        // A later failure does not replace the first. The usage is added at this moment, so
        // SetUsage has to come before anything that can fail.
        if (_error.empty()) _error = what + " (use: " + _usage + ")";
        return false;
    }
    const std::string& Error() const { return _error; }

private:
    Words _words;
    std::string _usage;
    std::string _error;
};

// Reads one argument into the command; false after a failure that says why.
bool ReadArg(LineParser& p, const ScriptArg& a, ScriptCommand& c) {
    using T = ScriptArg::Type;
    // An optional argument that is present falls through and is checked like any other.
    if (a.optional && p.AtEnd()) {
        if (a.number) c.*a.number = a.fallback;
        return true;
    }
    std::string w;
    switch (a.type) {
    case T::Word:
        if (!p.Word(c.*a.text, a.what)) return false;
        // Kinds without a check have known null and accept any word. Fail returns false, so the
        // chain both reports and gives the result.
        return !a.known || a.known(c.*a.text) || p.Fail(std::string("unknown ") + a.unknown + " " + Quoted(c.*a.text));
    case T::Text:
        c.*a.text = p.Rest();
        return true;
    case T::TextRequired:
        c.*a.text = p.Rest();
        return !(c.*a.text).empty() || p.Fail(std::string("missing ") + a.what);
    case T::Count: {
        // Read into a wide integer, so that a number too big for the handler's int is still read
        // and gets the message about the limit.
        long long n = 0;
        if (!p.Word(w, a.what)) return false;
        if (!ReadWhole(w, n) || n < 0) return p.Fail(Quoted(w) + " is not a whole number of " + a.what);
        if (n < a.least) return p.Fail(std::string(a.what) + " must be " + Number(a.least) + " or more");
        if (n > a.most) return p.Fail(std::string(a.what) + " must be at most " + Figure(a.most));
        c.*a.number = static_cast<double>(n);
        return true;
    }
    case T::Number:
    case T::NonNegative: {
        double v = 0;
        if (!p.Word(w, a.what)) return false;
        // The test for finite values is needed because nan compares false with both limits below
        // and would slip through.
        if (!ReadWhole(w, v) || !std::isfinite(v)) return p.Fail(Quoted(w) + " is not a number");
        if (a.type == T::NonNegative && v < 0) return p.Fail(std::string(a.what) + " must not be negative");
        if (v < a.least) return p.Fail(std::string(a.what) + " must be at least " + Figure(a.least));
        if (v > a.most) return p.Fail(std::string(a.what) + " must be at most " + Figure(a.most));
        c.*a.number = v;
        return true;
    }
    case T::KeyName:
        return p.Word(w, a.what) && (Engine::ParseKey(w, c.key) || p.Fail("unknown key " + Quoted(w)));
    case T::UpDown:
    case T::OneOf: {
        const std::string what = Alternatives(a.choices);
        if (!p.Word(w, what)) return false;
        bool known = false;
        for (const auto& choice : a.choices) known = known || w == choice;
        // For touch 1 left this reads: down, move or up, not "left".
        if (!known) return p.Fail(what + ", not " + Quoted(w));
        if (a.type == T::UpDown) c.down = w == "down";
        else c.*a.text = w;
        return true;
    }
    case T::NameThenNumber: {
        // The name has no fixed length, so the number is found from the end: axis Mouse X 0.5
        // gives the name "Mouse X" and the value 0.5.
        auto words = p.AllWords();
        if (!p.Error().empty()) return false;
        if (words.size() < 2) return p.Fail(std::string("missing ") + a.what);
        // Writes to the command even when a later check fails, which does no harm as ParseScript
        // drops a command that did not parse.
        if (!ReadWhole(words.back(), c.*a.number) || !std::isfinite(c.*a.number))
            return p.Fail(Quoted(words.back()) + " is not a number");
        if (c.*a.number < a.least || c.*a.number > a.most)
            return p.Fail("the value must be from " + Figure(a.least) + " to " + Figure(a.most));
        std::string name;
        // Words are joined by one space, so wider gaps in the script do not change the name.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) name += (i ? " " : "") + words[i];
        c.*a.text = std::move(name);
        return true;
    }
    }
    return false;
}

// An argument that takes the rest of the line leaves nothing for End() to find.
bool TakesTheRest(const ScriptArg& a) {
    using T = ScriptArg::Type;
    // A new kind that reads to the end without consuming the line must be added here, or End()
    // would report its text as unexpected.
    return a.type == T::Text || a.type == T::TextRequired || a.type == T::NameThenNumber;
}

// How the commands that share a first word ("expect scene", "expect pref") say that the
// second one is missing or unknown.
struct GroupWording {
    std::string missing;                         // after "missing "
    std::string (*unknown)(const std::string&);  // the message for an unknown second word
};

GroupWording WordingOf(const std::string& first, const std::vector<const ScriptCommandSpec*>& rows) {
    if (first == "until")
        return {"scene", [](const std::string&) { return std::string("can only wait for a scene"); }};
    if (first == "expect")
        return {"what to expect", [](const std::string& w) { return "cannot expect " + Quoted(w); }};
    std::vector<std::string> seconds;
    // Cuts the first word and its space: "pad axis" becomes "axis", and the group asks for "axis,
    // button, connect or disconnect".
    for (const auto* row : rows) seconds.push_back(row->name.substr(first.size() + 1));
    return {Alternatives(seconds), nullptr};
}

// One command line (not blank, not a comment); false with the reason in error.
bool ParseCommand(std::string_view line, ScriptCommand& c, std::string& error) {
    std::string first;
    bool unclosed = false;
    // A separate reader looks ahead, since the usage that LineParser adds to its errors depends on
    // the row.
    Words(line).Next(first, unclosed);
    const ScriptCommandSpec* entry = nullptr;
    std::vector<const ScriptCommandSpec*> group;  // the commands named "FIRST SECOND"
    // An exact name wins over a group. The test for a space after the first word keeps a typed "a"
    // from matching "ad wait".
    for (const auto& row : ScriptCommands()) {
        if (row.name == first) entry = &row;
        else if (row.name.size() > first.size() && row.name.starts_with(first) && row.name[first.size()] == ' ')
            group.push_back(&row);
    }
    if (!entry && group.empty()) {
        error = "unknown command " + Quoted(first);
        return false;
    }
    LineParser p(line);
    // Read again merely to move p past the first word.
    p.Word(first, "command");
    if (!entry) {
        // The group's usage: "expect scene NAME | pref KEY VALUE | ...".
        std::string usage;
        // The first usage is kept whole and the others lose the shared word: "ad wait [SECONDS] |
        // close".
        for (const auto* row : group) usage += usage.empty() ? row->usage : " | " + row->usage.substr(first.size() + 1);
        p.SetUsage(usage);
        GroupWording wording = WordingOf(first, group);
        std::string second;
        if (!p.Word(second, wording.missing)) {
            error = p.Error();
            return false;
        }
        for (const auto* row : group)
            if (row->name == first + " " + second) entry = row;
        if (!entry) {
            p.Fail(wording.unknown ? wording.unknown(second)
                                   : "unknown command " + Quoted(first + " " + second));
            error = p.Error();
            return false;
        }
    } else {
        p.SetUsage(entry->usage);
    }
    c.entry = entry;
    bool ok = true;
    // Arguments are read in the order of the row, and the first failure stops the reading.
    for (const auto& a : entry->args) {
        if (!ReadArg(p, a, c)) {
            ok = false;
            break;
        }
    }
    // Just the last argument is asked, so one that takes the rest of the line has to stand last in
    // its row.
    if (ok && (entry->args.empty() || !TakesTheRest(entry->args.back()))) ok = p.End();
    if (!ok) error = p.Error();
    return ok;
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& file, Script& out, std::string& error) {
    // Built apart and moved to out at the end, so a failed parse leaves out untouched.
    Script script;
    script.file = file;
    // An editor's byte-order mark is no part of the first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Blank lines and comments are counted as well, so the number in a message is the one an
        // editor shows.
        ++number;
        auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack its line break; then the whole text is removed and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A # further along a line does not start a comment; it belongs to the command's words.
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand c;
        c.line = number;
        std::string why;
        if (!ParseCommand(line, c, why)) {
            error = Engine::FaultName(file) + ":" + std::to_string(number) + ": " + Engine::OneLine(why);
            return false;
        }
        script.commands.push_back(std::move(c));
    }
    // A file of nothing but blank lines and comments is refused here too.
    if (script.commands.empty()) {
        error = Engine::FaultName(file) + ": the script is empty (no commands)";
        return false;
    }
    out = std::move(script);
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
    std::string text;
    if (!Engine::ReadInputFile(path, text, error)) return false;
    // The path doubles as the script's name, which is what messages show before the line number.
    return ParseScript(text, path, out, error);
}

}  // namespace App
