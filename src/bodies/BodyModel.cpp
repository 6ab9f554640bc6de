/*
 * Turns the text of an OBJ model into paint and glass triangles fitted into a unit box, and throws
 * the reason when the model does not qualify. LoadBodyModel fetches the text and ParseBodyModel
 * does the rest: it screens the statements, lets the reader triangulate, sorts the triangles by
 * shape name, counts them, fits them and measures the shell. The order matters, as the fit divides
 * by the extents and so comes after the flatness check.
 */
#include "bodies/BodyModel.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <tiny_obj_loader.h>

#include "platform/engine/AssetFile.h"

namespace Bodies {

namespace {

using Engine::Vec3;

[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error(why); }

// "7,680": digits in threes, built by appending (GCC 12 warns falsely of overlap on an insert).
std::string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: in "7680" at i = 1, with 3
        // to come. Without i > 0, "123456" would open with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The statements an OBJ body may hold. The reader passes over lines it does not know; a body
// file with such lines is not one it was meant to read.
void CheckStatements(const std::string& text) {
    static const char* const known[] = {"v", "vn", "vt", "f", "g", "o", "s", "usemtl", "mtllib"};
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::istringstream words(line);
        std::string first;
        // Blank lines yield no word and are passed over like comments.
        if (!(words >> first) || first[0] == '#') continue;
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return first == k; }))
            Refuse("is not an OBJ model: line " + std::to_string(n) + " begins with \"" + first.substr(0, 20) + "\"");
    }
}

// A match at position 0 alone: "glass_rear" is glass, "rear_glass" and "Glass" are paint.
bool IsGlass(const std::string& name) { return name.rfind("glass", 0) == 0; }

}  // namespace

std::shared_ptr<const BodyModel> ParseBodyModel(const std::string& text) {
    CheckStatements(text);
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // No material file is read: what a model names beyond itself does not reach the disk.
    if (!reader.ParseFromString(text, "", config)) {
        std::string why = reader.Error();
        why.erase(std::remove(why.begin(), why.end(), '\n'), why.end());
        Refuse("is not an OBJ model: " + why.substr(0, 160));
    }
    const std::vector<float>& v = reader.GetAttrib().vertices;
    const std::size_t vertices = v.size() / 3;
    auto at = [&](const tinyobj::index_t& i) {
        if (i.vertex_index < 0 || static_cast<std::size_t>(i.vertex_index) >= vertices)
            Refuse("is not an OBJ model: a face names a vertex it does not have");
        const std::size_t k = static_cast<std::size_t>(i.vertex_index) * 3;
        return Vec3(v[k], v[k + 1], v[k + 2]);
    };

    auto model = std::make_shared<BodyModel>();
    std::size_t triangles = 0;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const auto& idx = shape.mesh.indices;
        for (std::size_t f = 0; f + 2 < idx.size(); f += 3) {
            Triangles& into = IsGlass(shape.name) ? model->glass : model->paint;
            // Appended directly, not through Triangles::Add, whose area limit would drop tiny
            // faces and leave their neighbours' edges open.
            into.positions.insert(into.positions.end(), {at(idx[f]), at(idx[f + 1]), at(idx[f + 2])});
            ++triangles;
        }
    }
    if (triangles == 0) Refuse("holds no faces");
    if (triangles < LeastModelTriangles)
        Refuse("holds " + Count(triangles) + " triangles, fewer than " + Count(LeastModelTriangles));
    if (triangles > MostModelTriangles)
        Refuse("holds " + Count(triangles) + " triangles, more than " + Count(MostModelTriangles));

    Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Triangles* t : {&model->paint, &model->glass})
        for (const Vec3& p : t->positions) low = glm::min(low, p), high = glm::max(high, p);
    const Vec3 size = high - low;
    // Written as a negated test so that a NaN extent, which fails every comparison, is refused
    // too.
    if (!(size.x > 1e-6f && size.y > 1e-6f && size.z > 1e-6f) || !std::isfinite(size.x + size.y + size.z))
        Refuse("is flat: it has no extent along one of its axes");
    // A model spanning x -1 to 1, y 0.2 to 1.7 and z -2 to 2 has its centre at (0, 0.2, 0), so the
    // point (1, 1.7, -2) becomes (0.5, 1, -0.5).
    const Vec3 centre{(low.x + high.x) / 2, low.y, (low.z + high.z) / 2};
    for (Triangles* t : {&model->paint, &model->glass})
        for (Vec3& p : t->positions) p = (p - centre) / size;

    // One closed shell wound outwards, paint and glass together: every edge met by a neighbour
    // the other way round, and a positive volume.
    Engine::MeshData paint, glass;
    paint.positions = model->paint.positions;
    glass.positions = model->glass.positions;
    // Measured as one, since an edge between paint and glass has one side in each list.
    const ShellReport shell = CheckShell({&paint, &glass});
    if (shell.openEdges > 0) Refuse("is not a closed shell: " + Count(shell.openEdges) + " open edges");
    // Tested after the edges, because the sign of the volume tells the winding only once the shell
    // is closed.
    if (shell.volume <= 0) Refuse("is wound inwards: its faces must turn counter-clockwise seen from outside");
    return model;
}

std::shared_ptr<const BodyModel> LoadBodyModel(const std::string& path) {
    std::string text;
    // The parse stays outside the try, or its own reasons would be replaced by this one.
    try {
        text = Engine::ReadAssetFile(path);
    } catch (const std::runtime_error&) {
        Refuse("cannot be read (missing file?)");
    }
    return ParseBodyModel(text);
}

}  // namespace Bodies
