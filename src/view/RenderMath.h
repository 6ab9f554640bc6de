#pragma once
// The renderer's geometry that needs no OpenGL: bounds, the camera's view volume, the fit of the
// sun's shadow box around what the camera sees, and the grouping of meshes into batches.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace View::RenderMath {

// An axis-aligned box in world space; empty until a point is added.
struct Aabb {
    glm::vec3 min{1e30f}, max{-1e30f};
    bool Empty() const { return min.x > max.x; }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Aabb& b) {
        if (!b.Empty()) Add(b.min), Add(b.max);
    }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// The box round a local box carried by a transform.
Aabb Transformed(const Aabb& local, const glm::mat4& m);

// The six planes of a view-projection's volume, normals pointing in.
struct Frustum {
    glm::vec4 planes[6];
    static Frustum Of(const glm::mat4& viewProj);
    // False only when the box lies wholly outside one of the planes.
    bool Sees(const Aabb& b) const;
};

// The camera's eye, direction and lens, as the shadow fit needs them.
struct Eye {
    glm::vec3 eye, forward, up;
    float fovY = 60, aspect = 16.f / 9, nearPlane = 0.3f;
};

// The sun's view-projection for a square shadow map of `texels` a side: an orthographic box,
// facing along -towardsSun, that holds what the camera sees up to `distance` metres (between the
// heights floor and ceiling), reaches `reach` metres further towards the sun for casters that
// stand outside the view, and moves in whole texels so shadows do not crawl as the camera turns.
glm::mat4 ShadowViewProjection(const Eye& view, glm::vec3 towardsSun, float distance, int texels,
                               float floor = -1, float ceiling = 40, float reach = 150);

// The same box in the light's own frame (x and y across the map, z along the light, growing away
// from the sun), before it is rounded to texels.
struct SunBox {
    glm::vec2 lo{0};   // the corner, metres
    float size = 0;    // the side, metres
    float zNear = 0, zFar = 0;
    bool Holds(const SunBox& inner) const;
    bool operator==(const SunBox& o) const = default;
};
SunBox ShadowBox(const Eye& view, glm::vec3 towardsSun, float distance, float floor = -1, float ceiling = 40,
                 float reach = 150);
// The box grown by `margin` (a share of its side, on every side), its side rounded up to 4 m and
// its corner to a whole texel of a map `texels` a side.
SunBox Snapped(const SunBox& box, int texels, float margin = 0);
glm::mat4 ShadowViewProjection(const SunBox& box, glm::vec3 towardsSun);
// The box to draw the sun's map over this frame: `held` as long as it holds what is `needed` and
// is not much larger (what is drawn into the map can then be kept), else `needed` with a margin.
SunBox HeldShadowBox(const SunBox& held, const SunBox& needed, int texels, float margin);

// Which square of the ground, `cell` metres a side, a point lies in.
struct Cell {
    int x = 0, z = 0;
    bool operator==(const Cell& o) const { return x == o.x && z == o.z; }
};
Cell CellOf(const glm::vec3& p, float cell);

// One mesh to group: what it is drawn with and where.
struct BatchItem {
    std::uintptr_t material = 0;  // the material's identity
    int mesh = 0;                 // the shape, or a custom mesh's identity
    Cell cell;                    // the square it lies in (all in one for unplaced items)
};
// Items that share material, mesh and square, as lists of indices into items: in the order each
// group's first item comes, each list in the items' order.
std::vector<std::vector<int>> GroupBatches(const std::vector<BatchItem>& items);

}  // namespace View::RenderMath
