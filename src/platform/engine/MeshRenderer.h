#pragma once
// Meshes are primitives sized by their object's scale; the renderer gives them materials.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace Engine {

enum class Primitive { Box, Cylinder, Sphere, Plane, Custom };

// The triangles of a custom mesh in its object's frame, in metres before the object's scale:
// three positions a triangle, one normal per position. Shared and never changed once made, so
// any number of objects may show the same mesh.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};
using MeshDataPtr = std::shared_ptr<const MeshData>;

// The mesh holder of an object.
class MeshHolder final : public Component {
public:
    MeshHolder() { _callsFrame = false; }
    explicit MeshHolder(Primitive p) : shape(p) { _callsFrame = false; }
    explicit MeshHolder(MeshDataPtr m) : shape(Primitive::Custom), mesh(std::move(m)) { _callsFrame = false; }
    Primitive shape = Primitive::Box;
    // The triangles drawn when the shape is Custom (nothing is drawn without them).
    MeshDataPtr mesh;
    // Never moves once its scene is live: the renderer may merge it with others of its material.
    bool isStatic = false;
};

class MeshRenderer final : public Component {
public:
    MeshRenderer() { _callsFrame = false; }
    explicit MeshRenderer(MaterialPtr m) {
        _callsFrame = false;
        materials.push_back(std::move(m));
    }
    // Material slots; slot 0 is the one drawn on a primitive.
    std::vector<MaterialPtr> materials;
    MaterialPtr Main() const { return materials.empty() ? nullptr : materials.front(); }
};

// Casts its material's colour on the ground beneath its object (a neon glow).
class Projector final : public Component {
public:
    Projector() { _callsFrame = false; }
    MaterialPtr material = MakeMaterial("projector", White);
    Vec2 size{2, 4};  // metres across x and z
};

}  // namespace Engine
