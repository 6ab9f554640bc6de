#pragma once
// A body modelled by hand: an OBJ file the project ships, read once at start and checked as the
// described bodies are (one closed shell wound outwards, 1,500 to 6,000 triangles). Its own axes
// are the car's (x across to the right, y up, z forward to the nose); it is kept fitted into a
// box of 1 x 1 x 1 (x and z about 0, y from 0 up) and stretched to each car's size when a body is
// built. Faces in a group or object named "glass" are the windows; the rest is painted.
#include <memory>
#include <string>

#include "bodies/MeshTools.h"

namespace Bodies {

struct BodyModel {
    std::string file;  // as the style names it
    Triangles paint, glass;  // fitted into the unit box
};

inline constexpr std::size_t LeastModelTriangles = 1500, MostModelTriangles = 6000;

// Reads and checks the model. A file that cannot be read, is not an OBJ, holds no faces, too few
// or too many, or does not close into one shell wound outwards is thrown as std::runtime_error
// with the reason alone ("holds 7,200 triangles, more than 6,000"); the content names the file,
// the car and the field.
std::shared_ptr<const BodyModel> LoadBodyModel(const std::string& path);
// The same from the file's text (tests).
std::shared_ptr<const BodyModel> ParseBodyModel(const std::string& text);

}  // namespace Bodies
