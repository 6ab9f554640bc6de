// The layering test: every #include of the source tree reaches only folders that its file's
// target may reach. Reads the list the configure step writes (layers.txt):
//   folder NAME DIR INCLUDE             a folder of the tree and the name it is included by
//   owner DIR TARGET reach F... roots R...   the files of DIR compile as TARGET, reaching F...
// and prints FILE:LINE and what is wrong for each include that reaches elsewhere; exit 1 then.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One folder has three names: `name` is what the reach lists hold, `dir` is its path under the
// source root, and `include` is the prefix written in an #include. Check matches the prefix, looks
// for the file under `dir`, and then asks whether `name` is in reach.
struct Folder {
    std::string name, dir, include;
};

struct Owner {
    std::string dir, target;
    std::set<std::string> reach;  // folder names
    // Directories, not folder names. A relative include that lands below one of them is allowed
    // without a look at reach.
    std::vector<std::string> roots;
};

struct Layers {
    std::vector<Folder> folders;
    std::map<std::string, Owner> owners;  // by dir

    const Folder* FolderNamed(const std::string& name) const {
        for (const auto& f : folders)
            if (f.name == name) return &f;
        return nullptr;
    }
};

Layers Read(const fs::path& file) {
    std::ifstream in(file);
    // main catches this and exits with 2, which keeps a missing list apart from the 1 of a broken
    // layering.
    if (!in) throw std::runtime_error(file.string() + ": cannot be read (configure the build first)");
    Layers layers;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "folder") {
            Folder f;
            words >> f.name >> f.dir >> f.include;
            layers.folders.push_back(f);
        } else if (kind == "owner") {
            Owner o;
            words >> o.dir >> o.target;
            std::string word, list;
            while (words >> word) {
                // The words reach and roots only switch the list that later words go to, so no
                // folder can bear either name. `owner src/a game reach kit engine roots src/b`
                // gives reach {engine, kit} and roots {src/b}.
                if (word == "reach" || word == "roots") list = word;
                else if (list == "reach") o.reach.insert(word);
                else o.roots.push_back(word);
            }
            // Keyed by directory, so a second owner line for the same one replaces the first.
            layers.owners[o.dir] = o;
        }
    }
    return layers;
}

bool Inside(const std::string& path, const std::string& dir) {
    // The slash test keeps src/levels/A.h out of src/level. The size test means that a directory
    // does not lie inside itself.
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

std::string Relative(const fs::path& path, const fs::path& root) {
    // Resolves links and `..` parts, so the result can be compared with the declared directories.
    // This needs `root` to be canonical too, as main makes it. A path beside the root comes out
    // with a leading ../, which Check looks for.
    return fs::weakly_canonical(path).lexically_relative(root).generic_string();
}

std::string Reach(const Owner& o) {
    std::string out;
    for (const auto& f : o.reach) out += (out.empty() ? "" : " ") + f;
    return out.empty() ? "nothing" : out;
}

// The folder of the tree a path (relative to the root) lies in, or null.
const Folder* FolderOf(const Layers& layers, const std::string& path) {
    const Folder* best = nullptr;
    // Declared folders may nest, so the longest match wins: with src and src/kit both declared,
    // src/kit/A.h belongs to src/kit.
    for (const auto& f : layers.folders)
        if (Inside(path, f.dir) && (!best || f.dir.size() > best->dir.size())) best = &f;
    return best;
}

// One problem with an include, or empty when it is allowed.
std::string Check(const Layers& layers, const Owner& owner, const fs::path& root, const fs::path& file,
                  bool quoted, const std::string& name) {
    const std::string from = owner.target + " (" + owner.dir + "/)";
    // A quoted name is tried next to the including file first, as compilers do. If a file is
    // there, this branch decides alone and the include prefixes below are not consulted.
    if (quoted && fs::exists(file.parent_path() / name)) {
        const std::string path = Relative(file.parent_path() / name, root);
        if (path.rfind("../", 0) == 0) return "";  // outside the tree
        // Only files directly in the owner's directory pass here. One in a subdirectory must pass
        // the tests below, since owners go by exact directory and the subdirectory may belong to
        // another target.
        if (Inside(path, owner.dir) && fs::path(path).parent_path() == owner.dir) return "";
        for (const auto& r : owner.roots)
            if (Inside(path, r)) return "";
        const Folder* f = FolderOf(layers, path);
        if (f && owner.reach.count(f->name)) return "";
        return "reaches " + fs::path(path).parent_path().generic_string() + "/ by a relative path, which " + from +
               " does not link (it reaches: " + Reach(owner) + ")";
    }
    for (const auto& f : layers.folders) {
        if (!Inside(name, f.include)) continue;
        // Prefix and file must both match: `kit/A.h` with dir src/kit is looked for as
        // src/kit/A.h. Without this a library header that shares a prefix would be reported.
        // Inside has shown that the name is longer than the prefix, so the substr stays in range.
        if (!fs::exists(root / f.dir / name.substr(f.include.size() + 1))) continue;
        if (owner.reach.count(f.name)) return "";
        return "reaches " + f.include + "/, a higher or unlinked folder for " + from + " (it reaches: " +
               Reach(owner) + ")";
    }
    // No declared folder holds the file, as with <vector>, so there is nothing to judge.
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: include_check LAYERS_FILE SOURCE_DIR\n";
        return 2;
    }
    Layers layers;
    try {
        layers = Read(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    const fs::path root = fs::canonical(argv[2]);
    // Works on single lines and knows neither block comments nor #if, so a directive inside either
    // still counts.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    const std::set<std::string> sources{".h", ".hpp", ".cpp", ".cc", ".inl"};

    int problems = 0, files = 0, includes = 0;
    for (const char* top : {"src", "app", "tests", "bench"}) {
        if (!fs::is_directory(root / top)) continue;
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && sources.count(entry.path().extension().string()))
                paths.push_back(entry.path());
        // Directory iteration has no specified order; sorting keeps the report the same from run
        // to run.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            ++files;
            const std::string rel = Relative(path, root);
            const std::string dir = fs::path(rel).parent_path().generic_string();
            // An exact lookup: a subdirectory does not inherit its parent's owner and needs a line
            // of its own.
            auto owner = layers.owners.find(dir);
            if (owner == layers.owners.end()) {
                std::cout << rel << ":1: " << dir << "/ is no declared folder (declare it in "
                          << "cmake/Folders.cmake, or its tests in tests/CMakeLists.txt)\n";
                ++problems;
                continue;
            }
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                ++includes;
                const std::string problem = Check(layers, owner->second, root, path, m[1] == "\"", m[2]);
                if (problem.empty()) continue;
                std::cout << rel << ":" << number << ": #include " << m[1] << m[2] << (m[1] == "\"" ? "\"" : ">")
                          << " " << problem << "\n";
                ++problems;
            }
        }
    }
    std::cout << files << " files, " << includes << " includes, " << problems << " reaching where they may not\n";
    return problems == 0 ? 0 : 1;
}
