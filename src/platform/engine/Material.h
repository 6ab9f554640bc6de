#pragma once
// A material: shared by the renderers that use it, so painting one paints them all.
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

// What a surface is made of: the renderer gives each its own procedural texture.
enum class Surface { Plain, Asphalt, Paint, Pavement, Kerb, Grass, Water, Brick, Glass, Metal, Tyre };

struct Material {
    std::string name;
    Color mainColor = White;
    Vec2 textureOffset{0};
    bool emissive = false;  // drawn without shading (lamps, neon)
    // How strongly an emissive material shines: 0 is an unlit lamp (its colour, dimmed and
    // shaded like any surface), 1 lit; above 1 it outshines the sky and the bloom makes it glow.
    float brightness = 1;
    Surface surface = Surface::Plain;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color c) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->mainColor = c;
    return m;
}

}  // namespace Engine
