#include "view/RenderMath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

namespace View::RenderMath {

Aabb Transformed(const Aabb& local, const glm::mat4& m) {
    Aabb out;
    if (local.Empty()) return out;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                    i & 4 ? local.max.z : local.min.z};
        out.Add(glm::vec3(m * glm::vec4(p, 1)));
    }
    return out;
}

Frustum Frustum::Of(const glm::mat4& vp) {
    // Rows of the matrix: a point is inside when w +- x, w +- y, w +- z are all >= 0.
    glm::vec4 r0{vp[0][0], vp[1][0], vp[2][0], vp[3][0]};
    glm::vec4 r1{vp[0][1], vp[1][1], vp[2][1], vp[3][1]};
    glm::vec4 r2{vp[0][2], vp[1][2], vp[2][2], vp[3][2]};
    glm::vec4 r3{vp[0][3], vp[1][3], vp[2][3], vp[3][3]};
    Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
    for (auto& p : f.planes) p /= std::max(1e-12f, glm::length(glm::vec3(p)));
    return f;
}

bool Frustum::Sees(const Aabb& b) const {
    if (b.Empty()) return false;
    for (const auto& p : planes) {
        // The corner farthest along the plane's normal.
        glm::vec3 c{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < 0) return false;
    }
    return true;
}

namespace {

// The light's frame: looking down -sun, with an up that is never parallel to it.
glm::mat4 LightFrame(glm::vec3 sun) {
    sun = glm::normalize(sun);
    const glm::vec3 side = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(glm::vec3(0), -sun, side);
}

}  // namespace

glm::mat4 ShadowViewProjection(const Eye& v, glm::vec3 sun, float distance, int texels, float floor, float ceiling,
                               float reach) {
    return ShadowViewProjection(Snapped(ShadowBox(v, sun, distance, floor, ceiling, reach), texels), sun);
}

bool SunBox::Holds(const SunBox& in) const {
    return in.lo.x >= lo.x && in.lo.y >= lo.y && in.lo.x + in.size <= lo.x + size && in.lo.y + in.size <= lo.y + size &&
           in.zNear >= zNear && in.zFar <= zFar;
}

SunBox ShadowBox(const Eye& v, glm::vec3 sun, float distance, float floor, float ceiling, float reach) {
    const glm::vec3 f = glm::normalize(v.forward);
    glm::vec3 right = glm::cross(v.up, f);
    right = glm::length(right) < 1e-6f ? glm::vec3(1, 0, 0) : glm::normalize(right);
    const glm::vec3 up = glm::cross(f, right);
    const float ty = std::tan(glm::radians(v.fovY) / 2), tx = ty * v.aspect;
    const glm::mat4 light = LightFrame(sun);
    Aabb box;  // the view's slice in the light's frame
    for (float d : {v.nearPlane, distance})
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                glm::vec3 p = v.eye + f * d + right * (sx * tx * d) + up * (sy * ty * d);
                // Only what stands between the floor and the ceiling receives a shadow worth seeing.
                p.y = std::clamp(p.y, floor, ceiling);
                box.Add(glm::vec3(light * glm::vec4(p, 1)));
            }
    // Depth in the light's frame grows away from the sun; casters up to `reach` towards it count.
    const float size = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    return {{box.min.x, box.min.y}, size, box.min.z - reach, box.max.z + 1};
}

SunBox Snapped(const SunBox& b, int texels, float margin) {
    // Whole texels: the box's size rounds up to 4 m steps and its corner to a texel.
    const float grow = b.size * margin;
    SunBox out = b;
    out.size = std::ceil((b.size + 2 * grow) / 4) * 4;
    const float texel = out.size / float(std::max(1, texels));
    const glm::vec2 lo = b.lo - grow;
    out.lo = {std::floor(lo.x / texel) * texel, std::floor(lo.y / texel) * texel};
    // The margin along the light too, so a camera that climbs a little keeps the box.
    out.zNear = b.zNear - (b.zFar - b.zNear) * margin;
    out.zFar = b.zFar + (b.zFar - b.zNear) * margin;
    return out;
}

glm::mat4 ShadowViewProjection(const SunBox& b, glm::vec3 sun) {
    return glm::orthoLH_NO(b.lo.x, b.lo.x + b.size, b.lo.y, b.lo.y + b.size, b.zNear, b.zFar) * LightFrame(sun);
}

SunBox HeldShadowBox(const SunBox& held, const SunBox& needed, int texels, float margin) {
    // Much larger than needed (the camera came down from high above): the map would waste its
    // texels, so it is fitted again.
    const float tooLarge = (1 + 4 * margin) * needed.size;
    if (held.size > 0 && held.Holds(needed) && held.size <= tooLarge) return held;
    return Snapped(needed, texels, margin);
}

Cell CellOf(const glm::vec3& p, float cell) {
    return {int(std::floor(p.x / cell)), int(std::floor(p.z / cell))};
}

std::vector<std::vector<int>> GroupBatches(const std::vector<BatchItem>& items) {
    std::map<std::tuple<std::uintptr_t, int, int, int>, std::size_t> index;
    std::vector<std::vector<int>> groups;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        auto [at, fresh] = index.try_emplace({it.material, it.mesh, it.cell.x, it.cell.z}, groups.size());
        if (fresh) groups.emplace_back();
        groups[at->second].push_back(int(i));
    }
    return groups;
}

}  // namespace View::RenderMath
