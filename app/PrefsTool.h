#pragma once
// `parking prefs [--prefs PATH] list | get KEY | set KEY int|float|text VALUE | delete KEY`:
// inspects and edits the saved state; without --prefs it works on the default store file.
// `list` and `get` read even the store of a running game and change nothing on disk; `set` and
// `delete` are refused while a game holds the store. The tool never moves a broken store aside.
// Exit status: 0 done; 1 the key of `get` is missing, the store cannot be opened or changed (a
// running game holds it, it is broken, read-only or not ours), or the change was not saved; 2 a
// bad command line (one line on err, nothing written).
#include <ostream>
#include <string>
#include <vector>

namespace App {

// The usage, for `parking prefs --help`.
std::string PrefsUsageText();

// args: the words after "prefs".
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace App
