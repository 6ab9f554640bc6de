#pragma once
// `parking prefs [--prefs PATH] list | get KEY | set KEY int|float|text VALUE | delete KEY`:
// inspects and edits the saved state; without --prefs it works on the default store file.
// Exit status: 0 done; 1 the key of `get` is missing, or the store cannot be opened; 2 a bad
// command line (one line on err, nothing written).
#include <ostream>
#include <string>
#include <vector>

namespace App {

// args: the words after "prefs".
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace App
