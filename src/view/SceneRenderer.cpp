#include "view/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Lamp.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "view/RenderMath.h"
#include "view/SceneParts.h"

namespace View {

using Engine::Color;
using Engine::Vec3;
using RenderMath::Aabb;

namespace {

constexpr float Pi = 3.14159265358979f;

// Per vertex: position, normal, uv. Per instance: the model matrix's four columns and the normal
// matrix's three. Merged static meshes are already in world space and leave the instance arrays
// off, so those attributes read their current value: the identity.
const char* MeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec3 iN0;
layout(location = 8) in vec3 iN1;
layout(location = 9) in vec3 iN2;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj, uShadow;
uniform vec3 uCamPos;
uniform float uShadowTexel;
out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec3 vShadow; out vec4 vColor;
void main() {
    vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vUv = aUv;
    vColor = aColor;
    // Where the point lies in the sun's map, moved out along the normal (towards the eye's side
    // of the face) by a texel or two so a face does not shadow itself. The sun's projection is
    // orthographic: it interpolates exactly across the triangle.
    vec3 n = normalize(vNormal);
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    vShadow = (uShadow * vec4(vWorld + n * uShadowTexel * 1.5, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * w;
})";

// Modes: 0 lit, 1 emissive, 2 the endless ground, 3 a projector's soft disc.
// Surfaces follow Engine::Surface. Patterns are in world metres; the noise texture holds four
// tiling noises: r fine, g broad, b per texel, a middling.
const char* MeshFs = R"(
// Matte surfaces skip the highlight.
#define SHINY (SURFACE == 0 || SURFACE == 7 || SURFACE == 8)
in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec3 vShadow; in vec4 vColor;
uniform vec4 uColor;
uniform int uMode, uSurface;
uniform vec2 uShine;  // the highlight's size and amount, plain and metal
uniform float uBright, uTime, uShadowOn, uShadowTexel, uShadowReach, uViewDistance;
uniform vec3 uCamPos, uFog, uLight, uSkyTop;
uniform mat4 uShadow;
uniform sampler2D uNoise;
uniform sampler2DShadow uShadowMap;
// The sun's share of the light (1 by day), and the lamps nearest the eye that light the dark:
// position and reach; colour times intensity and a spot's cosine (below -1: all round); a spot's
// axis.
uniform float uDaylight;
uniform int uLampCount;
uniform vec4 uLampAt[5];
uniform vec4 uLampColor[5];
uniform vec3 uLampDir[5];
out vec4 frag;

vec3 lampLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampAt[i].xyz - vWorld;
        float reach = uLampAt[i].w, dist2 = dot(d, d);
        if (dist2 >= reach * reach) continue;
        float dist = sqrt(dist2);
        vec3 l = d / max(dist, 0.001);
        float fall = 1.0 - dist / reach;
        float cut = uLampColor[i].w;
        float spot = cut < -1.0 ? 1.0 : smoothstep(cut, cut + 0.1, dot(-l, uLampDir[i]));
        sum += uLampColor[i].rgb * (fall * fall * spot * (0.2 + 0.8 * max(dot(n, l), 0.0)));
    }
    return sum;
}

float noiseAt(vec2 p, int c) { vec4 t = texture(uNoise, p); return c == 0 ? t.r : c == 1 ? t.g : c == 2 ? t.b : t.a; }

float sunLight(vec3 n, float dist) {
    // Past the shadows' reach (most of a street's far end) no tap at all.
    if (uShadowOn < 0.5 || dist >= uShadowReach) return 1.0;
    vec3 c = vShadow;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // One tap of the map's own 2x2 filter: soft edges at a software renderer's price.
    float lit = texture(uShadowMap, c);
    float fade = smoothstep(uShadowReach * 0.8, uShadowReach, dist);
    return mix(lit, 1.0, fade);
}

vec3 shade(vec3 base, vec3 n, float sun, float shineSize, float shineAmount) {
    // At night the sun is a faint moon and the sky's light a dim blue; the lamps do the rest.
    sun *= uDaylight;
    float diffuse = max(dot(n, uLight), 0.0) * sun;
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = base * mix(vec3(0.30, 0.28, 0.26), vec3(0.46, 0.50, 0.56), sky) *
                   mix(vec3(0.16, 0.19, 0.28), vec3(1.0), uDaylight);
    vec3 lit = ambient + base * diffuse * vec3(0.80, 0.77, 0.72);
    if (uLampCount > 0 && length(uCamPos - vWorld) < 70.0) lit += base * lampLight(n) * (1.0 - uDaylight);
#if SHINY
    vec3 v = normalize(uCamPos - vWorld);
    lit += vec3(pow(max(dot(reflect(-uLight, n), v), 0.0), shineSize) * shineAmount * sun);
#endif
#if SURFACE == 0
    // A sheen of the surroundings, strongest where a face turns away from the eye: a black car
    // still shows its shape against a dark room (and a car's clear coat, metal, the sky).
    float facing = max(dot(n, v), 0.0);
    lit += vec3(0.5, 0.55, 0.62) * (0.04 + 0.3 * pow(1.0 - facing, 3.0)) * mix(0.15, 1.0, uDaylight);
#endif
    return lit;
}

// A window grid on a wall: 1 inside a pane, 0 on the wall; frame gives the pane's rim.
float windows(vec3 n, float across, float storey, float width, float height, out float frame) {
    vec3 t = normalize(cross(vec3(0.0, 1.0, 0.0), n));
    float u = dot(vWorld, t) / across, h = vWorld.y / storey;
    vec2 f = vec2(abs(fract(u) - 0.5), abs(fract(h) - 0.55));
    vec2 hs = vec2(width / across, height / storey) * 0.5;
    float inside = step(f.x, hs.x) * step(f.y, hs.y);
    frame = inside * (1.0 - step(f.x, hs.x - 0.04) * step(f.y, hs.y - 0.03));
    return inside;
}

void main() {
    float dist = length(vWorld - uCamPos);
    // Fog from 40 m, whole at the view distance, beyond which nothing is drawn.
    float fog = smoothstep(40.0, uViewDistance, dist);
    vec3 n = normalize(vNormal);
    // Faces are drawn from both sides (planes are seen from below too): the normal that shades
    // is the one facing the eye, whatever the winding.
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
#if SURFACE == 12  // a projector's soft disc
    float d = length(vUv * 2.0 - 1.0);
    frag = vec4((uColor.rgb * vColor.rgb), uColor.a * (1.0 - smoothstep(0.15, 1.0, d)) * 0.85);
    return;
#endif
    if (uMode == 1 && uBright > 0.0) {
        frag = vec4(mix((uColor.rgb * vColor.rgb) * min(uBright, 1.6), uFog, fog * 0.5), uColor.a);
        return;
    }
    // All but lost in the fog: no pattern, light or shadow is worth working out.
    if (fog > 0.995) {
        frag = vec4(uFog, uColor.a);
        return;
    }
    vec3 base = (uColor.rgb * vColor.rgb);
    if (uMode == 1) base *= 0.45;  // an unlit lamp
    float sun = sunLight(n, dist);
#if SURFACE == 0
    // Plain and metal (a car's paint under its clear coat: a tight, bright highlight) share this.
    float shineSize = uShine.x, shineAmount = uShine.y;
#else
    float shineSize = 40.0, shineAmount = 0.16;
#endif
    float closeBy = 1.0 - smoothstep(25.0, 60.0, dist);  // fine patterns fade out with distance
    bool wall = abs(n.y) < 0.5;
    vec2 g = vWorld.xz;
    if (!wall && abs(n.y) < 0.98) g = vWorld.xz + vWorld.y;
    vec3 extra = vec3(0.0);
#if SURFACE == 11  // the endless ground
    {
        vec2 cell = abs(fract(vWorld.xz / 4.0 + 0.5) - 0.5) * 4.0;
        float line = 1.0 - smoothstep(0.0, 0.06 + dist * 0.002, min(cell.x, cell.y));
        base *= (1.0 - 0.12 * line * (1.0 - fog));
    }
#elif SURFACE == 1
    {  // asphalt
        vec4 a = texture(uNoise, g * 0.37), b = texture(uNoise, g * 0.025);
        base *= 0.92 + 0.22 * (a.r - 0.5) + 0.25 * (b.g - 0.5) + 0.35 * (a.b - 0.5) * closeBy;
        shineAmount = 0.05;
    }
#elif SURFACE == 2
    {  // paint
        base *= 0.9 + 0.16 * (noiseAt(g * 0.6, 0) - 0.5) - 0.12 * smoothstep(0.62, 0.8, noiseAt(g * 0.11, 3));
        shineAmount = 0.08;
    }
#elif SURFACE == 3
    {  // pavement slabs
        vec2 s = g / 1.2;
        vec2 e = abs(fract(s) - 0.5);
        float joint = smoothstep(0.47, 0.49, max(e.x, e.y)) * (wall ? 0.0 : 1.0);
        float tint = noiseAt((floor(s) + 0.5) / 256.0, 2) - 0.5;
        base *= (0.96 + 0.12 * tint) * (1.0 - 0.35 * joint * closeBy);
        shineAmount = 0.06;
    }
#elif SURFACE == 4
    {  // kerb stones
        vec2 e = abs(fract(vWorld.xz) - 0.5);
        float joint = smoothstep(0.475, 0.495, max(e.x, e.y));
        float tint = noiseAt((floor(vWorld.xz) + 0.5) / 256.0, 2) - 0.5;
        base *= (0.97 + 0.1 * tint) * (1.0 - 0.3 * joint * closeBy);
        shineAmount = 0.08;
    }
#elif SURFACE == 5
    {  // grass
        vec4 a = texture(uNoise, g * 0.13), b = texture(uNoise, g * 0.03);
        base *= 0.78 + 0.36 * a.a + 0.3 * (a.b - 0.5) * closeBy;
        base = mix(base, base * vec3(1.25, 1.1, 0.6), 0.35 * b.g);
        shineAmount = 0.02;
    }
#elif SURFACE == 6
    {  // water: two sets of waves drifting apart
        float a = noiseAt(g * 0.06 + vec2(uTime * 0.011, uTime * 0.004), 0);
        float b = noiseAt(g * 0.11 - vec2(uTime * 0.007, uTime * 0.013), 3);
        float c = 0.5;
        vec3 wn = normalize(vec3((a - 0.5) * 0.6 + (c - 0.5) * 0.4, 1.0, (b - 0.5) * 0.6));
        vec3 v = normalize(uCamPos - vWorld);
        float fresnel = 0.15 + 0.75 * pow(1.0 - max(dot(wn, v), 0.0), 3.0);
        vec3 sky = mix(uFog, uSkyTop, 0.5);
        float glint = pow(max(dot(reflect(-uLight, wn), v), 0.0), 120.0) * 1.4 * sun;
        vec3 c2 = mix(base * (0.55 + 0.5 * sun), sky, fresnel) + vec3(glint);
        frag = vec4(mix(c2, uFog, fog), uColor.a);
        return;
    }
#elif SURFACE == 7
    {  // brick, windows on the walls, felt on the roof
        if (wall) {
            float frame;
            float pane = windows(n, 3.0, 3.2, 1.4, 1.7, frame);
            float row = floor(vWorld.y / 0.085);
            float u = dot(vWorld, normalize(cross(vec3(0.0, 1.0, 0.0), n)));
            float brick = abs(fract(u / 0.26 + 0.5 * mod(row, 2.0)) - 0.5);
            float mortar = max(step(0.44, brick), step(0.78, fract(vWorld.y / 0.085)));
            base *= 1.0 - 0.22 * mortar * closeBy;
            // Far off the rows of windows would shimmer: they fade into a darker wall.
            float far = smoothstep(90.0, 170.0, dist);
            base *= 1.0 - 0.18 * far;
            if (pane > 0.5 && far < 1.0) {
                float lit = step(0.86, noiseAt((floor(vec2(u / 3.0, vWorld.y / 3.2)) + 0.5) / 256.0, 2));
                vec3 glass = mix(vec3(0.10, 0.13, 0.18), uSkyTop, 0.25) + vec3(1.0, 0.85, 0.55) * lit * 0.35;
                base = mix(mix(glass, vec3(0.75), frame * 0.8), base, far);
                // A lit window glows in the dark.
                extra = vec3(1.0, 0.8, 0.5) * lit * (1.0 - frame) * (1.0 - far) * (1.0 - uDaylight) * 0.8;
                shineSize = 90.0;
                shineAmount = 0.5;
            }
        } else {
            base = base * 0.35 + vec3(0.2, 0.2, 0.21) * (0.9 + 0.2 * noiseAt(g * 0.5, 0));
            shineAmount = 0.03;
        }
    }
#elif SURFACE == 8
    {  // glass front: panes between mullions, mirroring the sky
        float frame;
        float pane = wall ? windows(n, 1.6, 3.2, 1.5, 3.0, frame) : 0.0;
        vec3 v = normalize(uCamPos - vWorld);
        float fresnel = 0.25 + 0.6 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
        vec3 glass = mix(base * 0.5, mix(uFog, uSkyTop, 0.6), fresnel);
        base = pane > 0.5 ? mix(glass, vec3(0.7), frame) : base * 0.8;
        shineSize = 120.0;
        shineAmount = 0.7;
    }
#elif SURFACE == 10
    {  // tyre
        shineAmount = 0.03;
    }
#endif
    frag = vec4(mix(shade(base, n, sun, shineSize, shineAmount) + extra, uFog, fog), uColor.a);
})";

// The shadow pass only writes depth.
const char* DepthFs = R"(#version 330 core
void main() {})";

const char* SkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
})";

// Above the horizon the gradient the sun shafts know as open sky; below it a hazy ground.
const char* SkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInv;
uniform vec3 uCam, uTop, uHorizon;
out vec4 frag;
void main() {
    vec4 p = uInv * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCam);
    vec3 c = mix(uHorizon, uTop, smoothstep(0.0, 0.45, dir.y));
    if (dir.y < 0.0) c = mix(uHorizon, uHorizon * vec3(0.72, 0.75, 0.72), smoothstep(0.0, -0.08, dir.y));
    frag = vec4(c, 1.0);
})";

// Merged static meshes carry their materials' colours in the vertices (the uniform colour is then
// white); every other mesh's vertices are white.
struct Vertex {
    Vec3 p, n;
    glm::vec2 uv;
    glm::vec4 color{1};
};
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        auto base = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// A colour in 4 bytes, normalized.
std::uint32_t PackColour(Color c) {
    auto byte = [](float f) { return std::uint32_t(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | 255u << 24;
}
// A merged static vertex: in world space, with its normal and its material's colour in 4 bytes
// (28 bytes; the whole city's merge is most of what the driver holds). Merged surfaces read no uv.
// Normals stay whole floats: the walls' windows and panes are laid out along the tangent they give,
// in world metres, where an error of a thousandth would move them by centimetres.
struct MergedVertex {
    Vec3 p, n;
    std::uint32_t color;
};
// A custom mesh's vertex as uploaded: white, without uv.
struct MeshVertex {
    Vec3 p, n;
};

// Turns every triangle to wind counter-clockwise about its vertices' normals (by the right hand):
// the side a face's normal points to is its front, whatever order it was listed in, so faces
// turned away from the eye can be left out before they are shaded.
void OrientToNormals(Geometry& g) {
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const Vertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]], &c = g.vertices[g.indices[i + 2]];
        if (glm::dot(glm::cross(b.p - a.p, c.p - a.p), a.n + b.n + c.n) < 0) std::swap(g.indices[i + 1], g.indices[i + 2]);
    }
}

Geometry BoxGeometry() {
    Geometry g;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        Vec3 a = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 b = glm::cross(n, a);
        Vec3 c = n * 0.5f;
        g.Quad({c - a * 0.5f - b * 0.5f, n, {0, 0}}, {c + a * 0.5f - b * 0.5f, n, {1, 0}},
               {c + a * 0.5f + b * 0.5f, n, {1, 1}}, {c - a * 0.5f + b * 0.5f, n, {0, 1}});
    }
    return g;
}

Geometry CylinderGeometry(int segments) {
    Geometry g;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Pi * i / segments, a1 = 2 * Pi * (i + 1) / segments;
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 p0 = n0 * 0.5f, p1 = n1 * 0.5f, up{0, 0.5f, 0};
        float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        g.Quad({p0 - up, n0, {u0, 0}}, {p1 - up, n1, {u1, 0}}, {p1 + up, n1, {u1, 1}}, {p0 + up, n0, {u0, 1}});
    }
    for (float s : {1.f, -1.f}) {
        Vec3 n{0, s, 0};
        auto centre = std::uint32_t(g.vertices.size());
        g.vertices.push_back({n * 0.5f, n, {0.5f, 0.5f}});
        for (int i = 0; i < segments; ++i) {
            float a = 2 * Pi * i / segments;
            g.vertices.push_back({Vec3(std::cos(a) * 0.5f, s * 0.5f, std::sin(a) * 0.5f), n,
                                  {0.5f + std::cos(a) / 2, 0.5f + std::sin(a) / 2}});
        }
        for (int i = 0; i < segments; ++i)
            g.indices.insert(g.indices.end(), {centre, centre + 1 + std::uint32_t(i),
                                               centre + 1 + std::uint32_t((i + 1) % segments)});
    }
    return g;
}

Geometry SphereGeometry(int rings, int segments) {
    Geometry g;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float th = Pi * r / rings, ph = 2 * Pi * s / segments;
            Vec3 d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            g.vertices.push_back({d * 0.5f, d, {float(s) / segments, float(r) / rings}});
        }
    auto at = [&](int r, int s) { return std::uint32_t(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            g.indices.insert(g.indices.end(),
                             {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
    return g;
}

Geometry PlaneGeometry() {
    Geometry g;
    Vec3 n{0, 1, 0};
    g.Quad({{-0.5f, 0, -0.5f}, n, {0, 0}}, {{0.5f, 0, -0.5f}, n, {1, 0}}, {{0.5f, 0, 0.5f}, n, {1, 1}},
           {{-0.5f, 0, 0.5f}, n, {0, 1}});
    return g;
}

Geometry CustomGeometry(const Engine::MeshData& data) {
    Geometry g;
    const std::size_t n = std::min(data.positions.size(), data.normals.size()) / 3 * 3;
    for (std::size_t i = 0; i < n; ++i) {
        g.vertices.push_back({data.positions[i], data.normals[i], {0, 0}});
        g.indices.push_back(std::uint32_t(i));
    }
    OrientToNormals(g);
    return g;
}

Aabb BoundsOf(const Geometry& g) {
    Aabb b;
    for (const auto& v : g.vertices) b.Add(v.p);
    return b;
}

glm::mat4 ModelOf(const Engine::Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1), t.Position());
    m *= glm::mat4_cast(t.Rotation());
    return glm::scale(m, t.LossyScale());
}

// A fixed scatter per particle index, so a burst looks the same every time it plays.
float Hash(int i, int salt) {
    float x = std::sin(float(i * 127 + salt * 311) * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}

Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// The camera's view volume cut off at `far` metres.
glm::mat4 CullingProjection(const SceneRenderer::View& v, float far) {
    const float aspect = v.height > 0 ? float(v.width) / float(v.height) : 1.f;
    return glm::perspectiveLH_NO(glm::radians(v.fieldOfView), aspect, v.nearPlane, far) *
           glm::lookAtLH(v.eye, v.eye + v.forward, v.up);
}

// Four tiling value noises in one texture, made here: r fine, g broad, b one value a texel, a
// middling.
std::vector<unsigned char> NoiseTexels(int size) {
    auto lattice = [](int x, int y, int salt) {
        std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(salt) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xffff) / 65535.f;
    };
    auto smooth = [&](float x, float y, int cells, int salt) {
        float fx = x * cells, fy = y * cells;
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        auto at = [&](int i, int j) { return lattice(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, salt); };
        float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    };
    std::vector<unsigned char> out(std::size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / size, v = float(y) / size;
            float r = 0.6f * smooth(u, v, 64, 1) + 0.4f * smooth(u, v, 128, 2);
            float gch = 0.65f * smooth(u, v, 8, 3) + 0.35f * smooth(u, v, 16, 4);
            float b = lattice(x, y, 5);
            float a = 0.6f * smooth(u, v, 24, 6) + 0.4f * smooth(u, v, 48, 7);
            unsigned char* p = &out[(std::size_t(y) * size + x) * 4];
            for (float c : {r, gch, b, a}) *p++ = static_cast<unsigned char>(std::clamp(c, 0.f, 1.f) * 255 + 0.5f);
        }
    return out;
}

constexpr int InstanceFloats = 25;

void AppendInstance(std::vector<float>& out, const glm::mat4& m) {
    const float* p = glm::value_ptr(m);
    out.insert(out.end(), p, p + 16);
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    const float* q = glm::value_ptr(n);
    out.insert(out.end(), q, q + 9);
}

// A round cylinder for big ones (a turntable), few sides for posts and trunks.
// Thin ones (posts, trunks) and small spheres (tree crowns, globes) with fewer faces: a software
// renderer pays for every vertex, and at their size the facets do not show.
enum MeshId {
    BoxMesh = 0,
    CylinderMesh = 1,
    SphereMesh = 2,
    PlaneMesh = 3,
    RoundCylinderMesh = 4,
    ThinCylinderMesh = 5,
    SmallSphereMesh = 6,
    FirstCustom = 7
};

Geometry ShapeGeometry(int mesh) {
    Geometry g;
    switch (mesh) {
        case BoxMesh: g = BoxGeometry(); break;
        case CylinderMesh: g = CylinderGeometry(14); break;
        case SphereMesh: g = SphereGeometry(8, 12); break;
        case PlaneMesh: g = PlaneGeometry(); break;
        case RoundCylinderMesh: g = CylinderGeometry(48); break;
        case ThinCylinderMesh: g = CylinderGeometry(6); break;
        default: g = SphereGeometry(6, 10); break;
    }
    OrientToNormals(g);
    return g;
}

// The shape drawn for a primitive of the given scale: rounder when large, plainer when small.
int ShapeFor(int mesh, Vec3 scale) {
    const float across = std::max(std::abs(scale.x), std::abs(scale.z));
    if (mesh == CylinderMesh) return across > 1.5f ? RoundCylinderMesh : across < 0.4f ? ThinCylinderMesh : mesh;
    if (mesh == SphereMesh && std::max(across, std::abs(scale.y)) < 4) return SmallSphereMesh;
    return mesh;
}
enum Mode { Lit = 0, Emissive = 1, Ground = 2, Glow = 3 };

std::uint64_t Mix64(std::uint64_t x);

// What merged static meshes must share to be drawn together: surface, lamp or not, brightness.
std::uint64_t LookOf(const Engine::Material& m) {
    std::uint32_t bright = 0;
    std::memcpy(&bright, &m.brightness, sizeof bright);
    return Mix64((std::uint64_t(m.surface) << 40) ^ (std::uint64_t(m.emissive) << 39) ^ bright) | 1;
}

// A static mesh's colour and brightness, so that a change of either merges again.
std::uint64_t ColourKey(const Engine::Material& m) {
    std::uint64_t k = 0;
    for (float f : {m.mainColor.r, m.mainColor.g, m.mainColor.b, m.brightness}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        k = Mix64(k ^ bits);
    }
    return k;
}

bool CastsShadow(const Engine::Material& m) {
    return m.mainColor.a >= 1 && m.surface != Engine::Surface::Paint && m.surface != Engine::Surface::Water;
}

// Floors, roads, pavements and kerbs: flat things low on the ground receive shadows but cast
// none worth their cost (in the sun's map they would cover every texel).
bool LiesFlat(const Aabb& b) { return b.max.y < 0.35f; }

std::uint64_t Mix64(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}


// The lamps that light a view in the dark: the few nearest the eye whose light reaches what it
// sees (a street's lamps, the car's headlights). By day none: the sun outshines them.
struct NightLamps {
    static constexpr int Most = 5;  // the shader's arrays
    // Farther from the eye the fog has the scene: no lamp lights it (the shader's 70 m).
    static constexpr float Reach = 70;
    int count = 0;
    float at[Most * 4]{}, color[Most * 4]{}, dir[Most * 3]{};

    static NightLamps Nearest(const SceneParts& parts, Vec3 eye, float daylight, float reach,
                              const RenderMath::Frustum& view) {
        NightLamps out;
        if (daylight >= 0.999f) return out;
        std::vector<std::pair<float, const Engine::Lamp*>> near;
        for (const Engine::Lamp* l : parts.lamps) {
            if (!l->IsEnabled() || l->range <= 0 || l->intensity <= 0) continue;
            const Vec3 at = l->GetTransform().Position();
            const float d = glm::length(at - eye);
            // What it lights must lie in the view: a lamp behind the eye costs every pixel.
            if (d - l->range >= reach || !view.Sees({at - Vec3(l->range), at + Vec3(l->range)})) continue;
            near.emplace_back(d - l->range * 0.5f, l);
        }
        const auto most = std::min<std::size_t>(near.size(), Most);
        std::partial_sort(near.begin(), near.begin() + std::ptrdiff_t(most), near.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < most; ++i) {
            const Engine::Lamp& l = *near[i].second;
            const Vec3 p = l.GetTransform().Position(), f = l.GetTransform().Forward();
            const float cut = l.spotAngle > 0 ? std::cos(glm::radians(l.spotAngle)) : -2.f;
            const float k = l.intensity;
            const float values[] = {p.x, p.y, p.z, l.range, l.color.r * k, l.color.g * k, l.color.b * k, cut};
            std::copy(values, values + 4, out.at + i * 4);
            std::copy(values + 4, values + 8, out.color + i * 4);
            out.dir[i * 3] = f.x, out.dir[i * 3 + 1] = f.y, out.dir[i * 3 + 2] = f.z;
        }
        out.count = static_cast<int>(most);
        return out;
    }
};

}  // namespace

struct SceneRenderer::Impl {
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        Aabb bounds;
    };
    static void DrawMesh(const Mesh& m, GLsizei instances) {
        glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, instances);
    }
    // A run of instances of one mesh and material.
    struct Draw {
        int mesh = 0;
        Engine::MaterialPtr material;
        GLuint buffer = 0;  // the instance buffer
        std::size_t first = 0;
        GLsizei count = 0;
        float distance = 0;
        bool mirrored = false;  // its instances turn windings over: drawn from both sides
    };
    // A merged run of static triangles in world space, or static instances, in one square.
    struct StaticBatch {
        Engine::MaterialPtr material;
        int mesh = -1;  // -1: merged triangles
        GLint baseVertex = 0;
        std::size_t firstIndex = 0, firstInstance = 0;
        GLsizei count = 0;
        Aabb bounds;
        bool detail = false;  // small things only: not drawn past DetailDistance
        bool mirrored = false;  // instances that turn windings over: drawn from both sides
        std::vector<Aabb> parts;  // each instance's bounds
    };

    // One mesh program a surface (0-10), the endless ground (11) and the projectors' glow (12):
    // a software renderer runs every branch of a shader, so each holds only its own. Plain and
    // metal differ in their highlight alone and share the plain one's (the driver holds some two
    // megabytes a program).
    struct Program {
        GLuint id = 0;
        GLint uViewProj = -1, uColor = -1, uShine = -1, uMode = -1, uBright = -1, uTime = -1, uShadowOn = -1, uShadowTexel = -1,
              uShadowReach = -1, uViewDistance = -1,
              uCamPos = -1, uFog = -1, uLight = -1, uSkyTop = -1, uShadow = -1, uNoise = -1, uShadowMap = -1,
              uDaylight = -1, uLampCount = -1, uLampAt = -1, uLampColor = -1, uLampDir = -1;
    };
    static constexpr int GroundProgram = 11, GlowProgram = 12;
    Program programs[13];
    int current = -1;
    GLuint depthProgram = 0, skyProgram = 0, skyVao = 0;
    std::vector<Mesh> meshes;  // the four primitives, then custom meshes
    std::map<const Engine::MeshData*, std::pair<Engine::MeshDataPtr, int>> customs;
    GLuint stream = 0;  // this frame's instances
    GLuint noise = 0, shadowMap = 0, shadowFbo = 0;
    // What the static casters alone leave in the sun's map, drawn again only when the sun's box
    // or the merged meshes change; each frame starts from a copy of it.
    GLuint staticShadowMap = 0, staticShadowFbo = 0;
    RenderMath::SunBox sunBox, staticShadowBox;
    std::uint64_t mergeSerial = 0, staticShadowMerge = 0;
    GLint uDepthViewProj = -1;
    GLint uSkyInv = -1, uSkyCam = -1, uSkyTop2 = -1, uSkyHorizon = -1;

    // The merged static meshes of the scene last drawn.
    std::uint64_t staticKey = 0;
    std::size_t staticCount = 0;
    Mesh merged;
    GLuint staticInstances = 0;
    std::vector<StaticBatch> batches;
    Stats stats;
    static constexpr int TrimAfterFrames = 10;
    int framesToTrim = 0;
    bool software = false;  // drawn on the processor: see FlushTriangles

    static void Drop(Mesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
        m = {};
    }
    ~Impl() {
        for (auto& m : meshes) Drop(m);
        Drop(merged);
        glDeleteBuffers(1, &stream);
        glDeleteBuffers(1, &staticInstances);
        if (handed) glDeleteSync(handed);
        glDeleteTextures(1, &noise);
        glDeleteTextures(1, &shadowMap);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &staticShadowMap);
        glDeleteFramebuffers(1, &staticShadowFbo);
        glDeleteVertexArrays(1, &skyVao);
        for (auto& p : programs) glDeleteProgram(p.id);
        glDeleteProgram(depthProgram);
        glDeleteProgram(skyProgram);
    }

    static void FillMesh(Mesh& m, const Geometry& g) {
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(Vertex)), g.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(std::uint32_t)), g.indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, n)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        m.count = GLsizei(g.indices.size());
        m.bounds = BoundsOf(g);
        glBindVertexArray(0);
    }

    Mesh Upload(const Geometry& g) {
        Mesh m;
        FillMesh(m, g);
        return m;
    }

    // A custom mesh's triangles packed, turned to wind about their normals. Corners that share a
    // place and a normal become one vertex: a software renderer shades each vertex once however
    // many triangles meet there, not once a corner.
    struct Packed {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    struct VertexKey {
        Vec3 p, n;
        bool operator==(const VertexKey& o) const { return p == o.p && n == o.n; }
    };
    struct VertexHash {
        std::size_t operator()(const VertexKey& k) const {
            std::uint32_t b[6];
            std::memcpy(b, &k.p, sizeof(Vec3));
            std::memcpy(b + 3, &k.n, sizeof(Vec3));
            std::uint64_t h = 0;
            for (std::uint32_t x : b) h = Mix64(h ^ x);
            return std::size_t(h);
        }
    };
    struct Welder {
        Packed out;
        std::unordered_map<VertexKey, std::uint32_t, VertexHash> seen;
        void Add(Vec3 p, Vec3 n) {
            auto [at, fresh] = seen.try_emplace(VertexKey{p, n}, std::uint32_t(out.vertices.size()));
            if (fresh) out.vertices.push_back({p, n});
            out.indices.push_back(at->second);
        }
    };
    static Packed PackCustom(const Engine::MeshData& data) {
        const std::size_t n = std::min(data.positions.size(), data.normals.size()) / 3 * 3;
        Welder w;
        w.seen.reserve(n);
        w.out.indices.reserve(n);
        for (std::size_t i = 0; i < n; i += 3) {
            const Vec3 *p = &data.positions[i], *nm = &data.normals[i];
            const bool flip = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), nm[0] + nm[1] + nm[2]) < 0;
            for (std::size_t k : {std::size_t(0), flip ? std::size_t(2) : 1, flip ? std::size_t(1) : 2})
                w.Add(p[k], nm[k]);
        }
        return std::move(w.out);
    }
    static Mesh Upload(const Packed& packed) {
        Mesh m;
        for (const auto& v : packed.vertices) m.bounds.Add(v.p);
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.vertices.size() * sizeof(MeshVertex)), packed.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(packed.indices.size() * sizeof(std::uint32_t)),
                     packed.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, n)));
        m.count = GLsizei(packed.indices.size());
        glBindVertexArray(0);
        return m;
    }

    // Small custom meshes' triangles, kept for merging; empty for the primitives and the large.
    std::vector<Geometry> customGeometry = std::vector<Geometry>(FirstCustom);
    std::vector<int> freeSlots;  // of custom meshes dropped, for the next ones
    // Whether a static mesh merges into its material's run or is drawn as instances.
    static constexpr std::size_t MergedVertices = 256;
    bool Merges(int mesh) const {
        return mesh < FirstCustom || !customGeometry[std::size_t(mesh)].vertices.empty();
    }

    int MeshOf(const Engine::MeshHolder& h) {
        switch (h.shape) {
            case Engine::Primitive::Box: return BoxMesh;
            case Engine::Primitive::Cylinder: return CylinderMesh;
            case Engine::Primitive::Sphere: return SphereMesh;
            case Engine::Primitive::Plane: return PlaneMesh;
            case Engine::Primitive::Custom: break;
        }
        if (!h.mesh || h.mesh->positions.empty()) return -1;
        auto it = customs.find(h.mesh.get());
        if (it != customs.end()) return it->second.second;
        int id = int(meshes.size());
        if (!freeSlots.empty()) id = freeSlots.back(), freeSlots.pop_back();
        else meshes.emplace_back(), customGeometry.emplace_back();
        const Packed packed = PackCustom(*h.mesh);
        meshes[std::size_t(id)] = Upload(packed);
        if (std::min(h.mesh->positions.size(), h.mesh->normals.size()) / 3 * 3 <= MergedVertices)
            customGeometry[std::size_t(id)] = CustomGeometry(*h.mesh);
        customs[h.mesh.get()] = {h.mesh, id};
        return id;
    }

    // Custom meshes no scene holds any more (a scene gone, a level's cars taken away) leave the
    // driver; the merged runs that drew them are made again after this.
    void DropUnusedCustoms() {
        for (auto it = customs.begin(); it != customs.end();) {
            if (it->second.first.use_count() > 1) {
                ++it;
                continue;
            }
            const auto id = std::size_t(it->second.second);
            Drop(meshes[id]);
            customGeometry[id] = {};
            freeSlots.push_back(int(id));
            it = customs.erase(it);
        }
    }

    // Points the instance attributes of the bound mesh at `first` instances into buffer.
    static void PointInstances(GLuint buffer, std::size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const GLsizei stride = InstanceFloats * sizeof(float);
        const std::size_t base = first * InstanceFloats * sizeof(float);
        for (int i = 0; i < 7; ++i) {
            GLuint loc = GLuint(3 + i);
            std::size_t offset = base + (i < 4 ? i * 4 : 16 + (i - 4) * 3) * sizeof(float);
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, i < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            glVertexAttribDivisor(loc, 1);
        }
    }

    const Program& Use(int i) {
        if (current != i) glUseProgram(programs[i].id), current = i;
        return programs[i];
    }

    static int ProgramOf(Engine::Surface surface) {
        return surface == Engine::Surface::Metal ? int(Engine::Surface::Plain) : int(surface);
    }
    void SetMaterial(const Engine::Material* m, Mode mode) {
        const int variant = mode == Ground ? GroundProgram : mode == Glow ? GlowProgram : m ? ProgramOf(m->surface) : 0;
        const Program& p = Use(variant);
        if (variant == 0) {
            const bool metal = m && m->surface == Engine::Surface::Metal;
            glUniform2f(p.uShine, metal ? 90.f : 40.f, metal ? 0.65f : 0.16f);
        }
        Color c = m ? m->mainColor : Color{0.8f, 0.8f, 0.8f, 1};
        glUniform4f(p.uColor, c.r, c.g, c.b, c.a);
        Mode drawn = mode == Lit && m && m->emissive ? Emissive : mode;
        glUniform1i(p.uMode, drawn);
        glUniform1f(p.uBright, m ? m->brightness : 1.f);
    }

    void DrawInstances(const Draw& d, bool shading) {
        const Mesh& mesh = meshes[std::size_t(d.mesh)];
        glBindVertexArray(mesh.vao);
        PointInstances(d.buffer, d.first);
        if (shading) SetMaterial(d.material.get(), Lit);
        const bool paint = shading && d.material && d.material->surface == Engine::Surface::Paint;
        if (paint) glEnable(GL_POLYGON_OFFSET_FILL), glPolygonOffset(-1, -2);
        DrawMesh(mesh, d.count);
        if (paint) glDisable(GL_POLYGON_OFFSET_FILL);
        Count(shading, (long long)mesh.count * d.count);
    }

    // Triangles handed to the driver, for the stats and the software renderer's flushes.
    long long unflushed = 0;
    void Count(bool shading, long long indices) {
        (shading ? stats.triangles : stats.shadowTriangles) += int(indices / 3);
        unflushed += indices / 3;
    }
    // Hands what was drawn so far to a software renderer's drawing threads once there is enough
    // and they are done with the last part handed over: parts waiting in a queue cost the driver
    // memory each (their triangles sorted into the screen's tiles), and gain no time.
    GLsync handed = nullptr;
    void FlushSome() {
        if (!software || unflushed < FlushTriangles) return;
        if (handed && glClientWaitSync(handed, 0, 0) == GL_TIMEOUT_EXPIRED) return;
        HandOver();
    }
    // Hands over what was drawn so far (a fence is set, which hands over too).
    void HandOver() {
        if (handed) glDeleteSync(handed);
        handed = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        unflushed = 0;
    }

    // Draws a static run; `view`, when given, culls its instances one by one.
    void DrawBatch(const StaticBatch& b, bool shading, const RenderMath::Frustum* view = nullptr) {
        if (shading) {
            SetMaterial(b.material.get(), Lit);
            // The colours of a merged run are in its vertices.
            if (b.mesh < 0) glUniform4f(programs[current].uColor, 1, 1, 1, 1);
        }
        const bool paint = shading && b.material->surface == Engine::Surface::Paint;
        if (paint) glEnable(GL_POLYGON_OFFSET_FILL), glPolygonOffset(-1, -2);
        if (b.mesh < 0) {
            // World space already: the instance attributes read the identity (see Init).
            glBindVertexArray(merged.vao);
            glDrawElementsBaseVertex(GL_TRIANGLES, b.count, GL_UNSIGNED_SHORT,
                                     reinterpret_cast<void*>(b.firstIndex * sizeof(std::uint16_t)), b.baseVertex);
            Count(shading, b.count);
        } else {
            // A square's parked cars are culled one by one: those out of the view cost a software
            // renderer every vertex and triangle all the same. Runs of those seen go in one draw.
            const Mesh& mesh = meshes[std::size_t(b.mesh)];
            glBindVertexArray(mesh.vao);
            for (std::size_t first = 0; first < b.parts.size();) {
                if (view && !view->Sees(b.parts[first])) {
                    ++first;
                    continue;
                }
                std::size_t end = first + 1;
                while (end < b.parts.size() && (!view || view->Sees(b.parts[end]))) ++end;
                PointInstances(staticInstances, b.firstInstance + first);
                DrawMesh(mesh, GLsizei(end - first));
                Count(shading, (long long)mesh.count * GLsizei(end - first));
                first = end;
            }
        }
        if (paint) glDisable(GL_POLYGON_OFFSET_FILL);
    }

    struct StaticItem {
        Engine::MaterialPtr material;
        int mesh;
        glm::mat4 model;
    };

    // Merges the primitives per material and square into one buffer of world-space triangles;
    // custom meshes (a parked car's body) become static instances.
    void Merge(const std::vector<StaticItem>& items) {
        ++stats.merges;
        ++mergeSerial;
        batches.clear();
        std::vector<RenderMath::BatchItem> keys;
        keys.reserve(items.size());
        // Every small mesh of one look (surface, lamp brightness) merges into one run whatever
        // its colour; big custom meshes are instanced per material.
        // Small things (trees, lamps, benches, parked cars, painted dashes) go in runs of their
        // own, which the view leaves out once they are far in the fog.
        std::vector<bool> detail;
        detail.reserve(items.size());
        for (const auto& it : items) {
            const bool merges = Merges(it.mesh);
            const Aabb b = RenderMath::Transformed(meshes[std::size_t(it.mesh)].bounds, it.model);
            const Vec3 size = b.max - b.min;
            detail.push_back(std::max({size.x, size.y, size.z}) < DetailSize);
            const std::uintptr_t look =
                merges ? std::uintptr_t(LookOf(*it.material)) : reinterpret_cast<std::uintptr_t>(it.material.get());
            const bool mirrored = !merges && glm::determinant(glm::mat3(it.model)) < 0;
            keys.push_back({look ^ (detail.back() ? 2u : 0u) ^ (mirrored ? 4u : 0u), merges ? -1 : it.mesh,
                            RenderMath::CellOf(Vec3(it.model[3]), MergeCell)});
        }
        static const std::vector<Geometry> shapes = [] {
            std::vector<Geometry> all;
            for (int i = 0; i < FirstCustom; ++i) all.push_back(ShapeGeometry(i));
            return all;
        }();
        auto geometryOf = [&](int mesh) -> const Geometry& {
            return mesh < FirstCustom ? shapes[std::size_t(mesh)] : customGeometry[std::size_t(mesh)];
        };
        // First the runs and their sizes, then their vertices straight into the driver's buffers a
        // run at a time: the whole merge is never held twice. Indices are 16 bits, so a run holds
        // at most 65,536 vertices and a longer one is split.
        std::vector<std::vector<int>> runs;  // the items of each merged run, by batch
        std::size_t vertexCount = 0, indexCount = 0;
        std::vector<float> instances;
        for (const auto& group : RenderMath::GroupBatches(keys)) {
            StaticBatch b;
            b.material = items[std::size_t(group[0])].material;
            b.detail = detail[std::size_t(group[0])];
            const int mesh = items[std::size_t(group[0])].mesh;
            if (Merges(mesh)) {
                std::vector<int> run;
                std::size_t runVertices = 0, runIndices = 0;
                auto close = [&] {
                    if (run.empty()) return;
                    StaticBatch piece = b;
                    piece.baseVertex = GLint(vertexCount);
                    piece.firstIndex = indexCount;
                    piece.count = GLsizei(runIndices);
                    vertexCount += runVertices;
                    indexCount += runIndices;
                    batches.push_back(std::move(piece));
                    runs.push_back(std::move(run));
                    run.clear();
                    runVertices = runIndices = 0;
                };
                for (int i : group) {
                    const Geometry& g = geometryOf(items[std::size_t(i)].mesh);
                    if (runVertices + g.vertices.size() > 65536) close();
                    run.push_back(i);
                    runVertices += g.vertices.size();
                    runIndices += g.indices.size();
                }
                close();
            } else {
                b.mesh = mesh;
                b.mirrored = glm::determinant(glm::mat3(items[std::size_t(group[0])].model)) < 0;
                b.firstInstance = instances.size() / InstanceFloats;
                for (int i : group) {
                    const glm::mat4& m = items[std::size_t(i)].model;
                    AppendInstance(instances, m);
                    b.parts.push_back(RenderMath::Transformed(meshes[std::size_t(mesh)].bounds, m));
                    b.bounds.Add(b.parts.back());
                }
                b.count = GLsizei(group.size());
                batches.push_back(std::move(b));
                runs.emplace_back();
            }
        }
        if (!merged.vao) {
            glGenVertexArrays(1, &merged.vao);
            glGenBuffers(1, &merged.vbo);
            glGenBuffers(1, &merged.ibo);
            glBindVertexArray(merged.vao);
            glBindBuffer(GL_ARRAY_BUFFER, merged.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged.ibo);
            const GLsizei stride = sizeof(MergedVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MergedVertex, n)));
            glEnableVertexAttribArray(10);
            glVertexAttribPointer(10, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(MergedVertex, color)));
        }
        glBindVertexArray(merged.vao);
        glBindBuffer(GL_ARRAY_BUFFER, merged.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(MergedVertex)), nullptr, GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(std::uint16_t)), nullptr, GL_STATIC_DRAW);
        std::vector<MergedVertex> vertices;
        std::vector<std::uint16_t> indices;
        for (std::size_t k = 0; k < batches.size(); ++k) {
            if (batches[k].mesh >= 0) continue;
            StaticBatch& b = batches[k];
            vertices.clear();
            indices.clear();
            for (int i : runs[k]) {
                const Geometry& g = geometryOf(items[std::size_t(i)].mesh);
                const glm::mat4& m = items[std::size_t(i)].model;
                const std::uint32_t colour = PackColour(items[std::size_t(i)].material->mainColor);
                const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
                const auto local = std::uint32_t(vertices.size());
                for (const auto& v : g.vertices) {
                    const Vec3 p = Vec3(m * glm::vec4(v.p, 1));
                    vertices.push_back({p, glm::normalize(nm * v.n), colour});
                    b.bounds.Add(p);
                }
                const std::size_t first = indices.size();
                for (auto idx : g.indices) indices.push_back(std::uint16_t(local + idx));
                // A mirroring transform turns the windings over.
                if (glm::determinant(glm::mat3(m)) < 0) {
                    for (std::size_t t = first; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
                }
            }
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(std::size_t(b.baseVertex) * sizeof(MergedVertex)),
                            GLsizeiptr(vertices.size() * sizeof(MergedVertex)), vertices.data());
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(b.firstIndex * sizeof(std::uint16_t)),
                            GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data());
        }
        glBindVertexArray(0);
        merged.count = GLsizei(indexCount);
        if (!staticInstances) glGenBuffers(1, &staticInstances);
        glBindBuffer(GL_ARRAY_BUFFER, staticInstances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(float)), instances.data(), GL_STATIC_DRAW);
    }
};

SceneRenderer::SceneRenderer() : _impl(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

const SceneRenderer::Stats& SceneRenderer::LastStats() const { return _impl->stats; }

bool SceneRenderer::Init() {
    Impl& s = *_impl;
    s.software = Gl::DrawsInSoftware();
    for (int i = 0; i < 13; ++i) {
        if (i != Impl::ProgramOf(Engine::Surface(i))) continue;
        const std::string fs = "#version 330 core\n#define SURFACE " + std::to_string(i) + "\n" + MeshFs;
        auto& p = s.programs[i];
        p.id = Gl::Program("mesh", MeshVs, fs.c_str());
        if (!p.id) return false;
        auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.uViewProj = at("uViewProj");
        p.uColor = at("uColor");
        p.uShine = at("uShine");
        p.uMode = at("uMode");
        p.uBright = at("uBright");
        p.uTime = at("uTime");
        p.uShadowOn = at("uShadowOn");
        p.uShadowTexel = at("uShadowTexel");
        p.uShadowReach = at("uShadowReach");
        p.uViewDistance = at("uViewDistance");
        p.uCamPos = at("uCamPos");
        p.uFog = at("uFog");
        p.uLight = at("uLight");
        p.uSkyTop = at("uSkyTop");
        p.uShadow = at("uShadow");
        p.uNoise = at("uNoise");
        p.uShadowMap = at("uShadowMap");
        p.uDaylight = at("uDaylight");
        p.uLampCount = at("uLampCount");
        p.uLampAt = at("uLampAt");
        p.uLampColor = at("uLampColor");
        p.uLampDir = at("uLampDir");
    }
    s.depthProgram = Gl::Program("shadow", MeshVs, DepthFs);
    s.skyProgram = Gl::Program("sky", SkyVs, SkyFs);
    if (!s.depthProgram || !s.skyProgram) return false;
    s.uDepthViewProj = glGetUniformLocation(s.depthProgram, "uViewProj");
    s.uSkyInv = glGetUniformLocation(s.skyProgram, "uInv");
    s.uSkyCam = glGetUniformLocation(s.skyProgram, "uCam");
    s.uSkyTop2 = glGetUniformLocation(s.skyProgram, "uTop");
    s.uSkyHorizon = glGetUniformLocation(s.skyProgram, "uHorizon");
    for (int i = 0; i < FirstCustom; ++i) s.meshes.push_back(s.Upload(ShapeGeometry(i)));
    // The merged meshes leave their instance attributes off, so these read the identity: the
    // values are the context's, set once (a value set before every draw costs a software
    // renderer a new set of vertex inputs each time).
    const float id4[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i) glVertexAttrib4fv(GLuint(3 + i), id4[i]);
    for (int i = 0; i < 3; ++i) glVertexAttrib3fv(GLuint(7 + i), id4[i]);
    // Custom meshes carry no colour: they read white.
    glVertexAttrib4f(10, 1, 1, 1, 1);
    glGenBuffers(1, &s.stream);
    glGenVertexArrays(1, &s.skyVao);

    const int noiseSize = 256;
    auto texels = NoiseTexels(noiseSize);
    glGenTextures(1, &s.noise);
    glBindTexture(GL_TEXTURE_2D, s.noise);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, noiseSize, noiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    bool complete = true;
    for (auto [map, fbo] : {std::pair{&s.shadowMap, &s.shadowFbo}, std::pair{&s.staticShadowMap, &s.staticShadowFbo}}) {
        glGenTextures(1, map);
        glBindTexture(GL_TEXTURE_2D, *map);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowTexels, ShadowTexels, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *map, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

Engine::Camera* SceneRenderer::ActiveCamera(Engine::Scene& scene) { return Engine::Camera::Drawn(scene); }

SceneRenderer::View SceneRenderer::ViewOf(const Engine::Camera& cam, int width, int height) {
    const auto& ct = cam.GetTransform();
    View v;
    v.eye = ct.Position();
    v.forward = ct.Forward();
    v.up = ct.UpAxis();
    v.fieldOfView = cam.fieldOfView;
    v.nearPlane = cam.nearPlane;
    v.farPlane = cam.farPlane;
    v.background = cam.background;
    v.daylight = std::clamp(cam.daylight, 0.f, 1.f);
    v.mirrored = cam.mirrored;
    v.inset = !cam.FullScreen();
    const Engine::Rect& r = cam.viewport;
    v.x = int(std::lround(std::clamp(r.x, 0.f, 1.f) * float(width)));
    v.y = int(std::lround(std::clamp(r.y, 0.f, 1.f) * float(height)));
    v.width = std::min(width - v.x, int(std::lround(std::clamp(r.w, 0.f, 1.f) * float(width))));
    v.height = std::min(height - v.y, int(std::lround(std::clamp(r.h, 0.f, 1.f) * float(height))));
    return v;
}

glm::mat4 SceneRenderer::ViewProjection(const View& v) {
    // The world is left-handed (+z forward, +x right): the left-handed view keeps +x on the right.
    glm::mat4 view = glm::lookAtLH(v.eye, v.eye + v.forward, v.up);
    float aspect = v.height > 0 ? float(v.width) / float(v.height) : 1.f;
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(v.fieldOfView), aspect, v.nearPlane, v.farPlane);
    if (v.mirrored) projection = glm::scale(glm::mat4(1), Vec3(-1, 1, 1)) * projection;
    return projection * view;
}

glm::mat4 SceneRenderer::ViewProjection(const Engine::Camera& cam, int width, int height) {
    return ViewProjection(ViewOf(cam, width, height));
}

SceneRenderer::Sky SceneRenderer::SkyColours(Engine::Color background, float daylight) {
    Vec3 top{background.r, background.g, background.b};
    return {top, Mix(top, Vec3(daylight), 0.45f)};
}

Vec3 SceneRenderer::SunDirection() { return glm::normalize(Vec3(0.35f, 0.85f, -0.4f)); }

void SceneRenderer::Draw(Engine::Scene& scene, int width, int height) {
    Impl& s = *_impl;
    s.stats.drawCalls = s.stats.shadowDrawCalls = s.stats.triangles = s.stats.shadowTriangles = 0;
    glViewport(0, 0, width, height);
    Engine::Camera* cam = ActiveCamera(scene);
    if (!cam) {
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    DrawView(scene, ViewOf(*cam, width, height));
}

void SceneRenderer::DrawInsets(Engine::Scene& scene, int width, int height) {
    std::vector<Engine::Camera*> insets;
    for (auto* c : PartsOf(scene).cameras)
        if (c->IsEnabled() && !c->FullScreen()) insets.push_back(c);
    std::stable_sort(insets.begin(), insets.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (auto* c : insets) {
        const View v = ViewOf(*c, width, height);
        if (v.width > 0 && v.height > 0) DrawView(scene, v);
    }
    glViewport(0, 0, width, height);
}

void SceneRenderer::DrawView(Engine::Scene& scene, const View& v) {
    Impl& s = *_impl;
    const int width = v.width, height = v.height;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const Vec3 eye = v.eye;
    const glm::mat4 viewProj = ViewProjection(v);
    // What lies past the view distance is lost in the fog: the culling volume ends there.
    const float viewDistance =
        std::max(v.nearPlane + 1, std::min(v.farPlane, v.inset ? InsetViewDistance : ViewDistance));
    const RenderMath::Frustum view = RenderMath::Frustum::Of(CullingProjection(v, viewDistance));
    const Vec3 light = SunDirection();
    RenderMath::Eye lens{eye, v.forward, v.up, v.fieldOfView, height > 0 ? float(width) / float(height) : 1.f,
                          v.nearPlane};
    // Shadows reach as far past the camera's height as they would from the ground: a camera
    // high over a car park looks down from farther than one behind a car.
    const float shadowReach = ShadowDistance + std::max(0.f, eye.y);
    // An inset draws no shadows and leaves the box of the picture it lies on as it is.
    if (!v.inset)
        s.sunBox = RenderMath::HeldShadowBox(s.sunBox, RenderMath::ShadowBox(lens, light, shadowReach), ShadowTexels,
                                             ShadowMargin);
    const glm::mat4 shadowProj = RenderMath::ShadowViewProjection(s.sunBox, light);
    const RenderMath::Frustum sunBox = RenderMath::Frustum::Of(shadowProj);

    // What there is to draw: static meshes to merge (once), the rest one by one.
    struct Item {
        Engine::MaterialPtr material;
        int mesh;
        glm::mat4 model;
        Aabb bounds;
        float distance;
    };
    // Static meshes only count towards the key here, at the least cost a frame: their shapes,
    // materials and transforms are read when they are merged.
    std::vector<SceneParts::Mesh> statics;
    statics.reserve(s.staticCount);
    std::vector<Item> opaque, blended;
    std::uint64_t key = Mix64(reinterpret_cast<std::uintptr_t>(&scene));
    static const Engine::MaterialPtr fallback = Engine::MakeMaterial("default", {0.8f, 0.8f, 0.8f, 1});
    auto materialOf = [](const Engine::MeshRenderer& r) {
        return r.materials.empty() || !r.materials.front() ? fallback : r.materials.front();
    };
    const SceneParts& parts = PartsOf(scene);
    for (const auto& part : parts.meshes) {
        Engine::MeshRenderer* r = part.renderer;
        if (!r->IsEnabled()) continue;
        const Engine::Material* main = r->materials.empty() ? nullptr : r->materials.front().get();
        const Engine::Material& look = main ? *main : *fallback;
        const bool seeThrough = look.mainColor.a < 1;
        if (part.holder->isStatic && !seeThrough) {
            // An inset comes after the screen's own view, whose merge of this frame it shares.
            if (v.inset) continue;
            key += Mix64(reinterpret_cast<std::uintptr_t>(r) ^ Mix64(reinterpret_cast<std::uintptr_t>(&look)) ^
                         ColourKey(look));
            statics.push_back(part);
            continue;
        }
        int mesh = s.MeshOf(*part.holder);
        if (mesh < 0) continue;
        if (mesh == CylinderMesh || mesh == SphereMesh) mesh = ShapeFor(mesh, r->GetTransform().LossyScale());
        Engine::MaterialPtr mat = materialOf(*r);
        const glm::mat4 model = ModelOf(r->GetTransform());
        Aabb b = RenderMath::Transformed(s.meshes[std::size_t(mesh)].bounds, model);
        if (!view.Sees(b) && (v.inset || !(CastsShadow(*mat) && sunBox.Sees(b)))) continue;
        Item it{std::move(mat), mesh, model, b, glm::length(b.Center() - eye)};
        (seeThrough ? blended : opaque).push_back(std::move(it));
    }
    key += statics.size();
    if (!v.inset) s.staticCount = statics.size();
    if (!v.inset && key != s.staticKey) {
        s.staticKey = key;
        s.DropUnusedCustoms();
        std::vector<Impl::StaticItem> items;
        items.reserve(statics.size());
        for (const auto& [r, holder] : statics) {
            int mesh = s.MeshOf(*holder);
            if (mesh < 0) continue;
            const auto& t = r->GetTransform();
            if (mesh == CylinderMesh || mesh == SphereMesh) mesh = ShapeFor(mesh, t.LossyScale());
            items.push_back({materialOf(*r), mesh, ModelOf(t)});
        }
        s.Merge(items);
        s.framesToTrim = Impl::TrimAfterFrames;
    }
#if defined(__GLIBC__)
    // A merge follows a change of scene or of its content, which freed much, and its first frames
    // (the static casters' shadow, every program's first draw) need the driver's most memory:
    // once they are over, the heap's free pages go back to the system instead of staying resident.
    if (!v.inset && s.framesToTrim > 0 && --s.framesToTrim == 0) malloc_trim(0);
#endif

    // This frame's instances: the shadow's casters and the view's opaque meshes, in runs of one
    // mesh and material.
    std::vector<float> instances;
    auto runs = [&](const std::vector<Item>& items, bool shadow) {
        std::vector<RenderMath::BatchItem> keys;
        std::vector<int> chosen;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (shadow ? !(CastsShadow(*it.material) && !LiesFlat(it.bounds) && sunBox.Sees(it.bounds))
                       : !view.Sees(it.bounds))
                continue;
            chosen.push_back(int(i));
            const bool mirrored = glm::determinant(glm::mat3(it.model)) < 0;
            keys.push_back({reinterpret_cast<std::uintptr_t>(it.material.get()), it.mesh, {mirrored ? 1 : 0, 0}});
        }
        std::vector<Impl::Draw> out;
        for (const auto& group : RenderMath::GroupBatches(keys)) {
            const Item& first = items[std::size_t(chosen[std::size_t(group[0])])];
            Impl::Draw d{first.mesh, first.material, s.stream, instances.size() / InstanceFloats, GLsizei(group.size()),
                         first.distance, glm::determinant(glm::mat3(first.model)) < 0};
            for (int g : group) {
                const Item& it = items[std::size_t(chosen[std::size_t(g)])];
                AppendInstance(instances, it.model);
                d.distance = std::min(d.distance, it.distance);
            }
            out.push_back(std::move(d));
        }
        return out;
    };
    // An inset casts no shadows: its picture is too small to show them.
    const std::vector<Impl::Draw> casters = v.inset ? std::vector<Impl::Draw>{} : runs(opaque, true),
                                  solids = runs(opaque, false);
    // See-through meshes one by one, farthest first.
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    std::vector<Impl::Draw> glassy;
    for (const Item& it : blended) {
        if (!view.Sees(it.bounds)) continue;
        glassy.push_back({it.mesh, it.material, s.stream, instances.size() / InstanceFloats, 1, it.distance});
        AppendInstance(instances, it.model);
    }
    // The endless ground follows the camera in whole grid cells, just below y = 0 so a scene's
    // own floor at 0 wins.
    const std::size_t groundAt = instances.size() / InstanceFloats;
    Vec3 groundPos{std::floor(eye.x / 4) * 4, -0.02f, std::floor(eye.z / 4) * 4};
    AppendInstance(instances, glm::scale(glm::translate(glm::mat4(1), groundPos), Vec3(2000, 1, 2000)));
    // Projector glows lie on the ground under their objects, turned with their heading.
    struct Glowing {
        Color color;
        std::size_t at;
    };
    std::vector<Glowing> glows;
    for (auto* p : parts.projectors) {
        if (!p->IsEnabled() || !p->material) continue;
        const auto& t = p->GetTransform();
        Vec3 at = t.Position(), fwd = t.Forward();
        glm::mat4 m = glm::translate(glm::mat4(1), Vec3(at.x, 0.03f, at.z));
        m = glm::rotate(m, std::atan2(fwd.x, fwd.z), Vec3(0, 1, 0));
        m = glm::scale(m, Vec3(p->size.x, 1, p->size.y));
        Aabb b = RenderMath::Transformed(s.meshes[PlaneMesh].bounds, m);
        b.max.y += 0.1f;
        if (!view.Sees(b)) continue;
        glows.push_back({p->material->mainColor, instances.size() / InstanceFloats});
        AppendInstance(instances, m);
    }
    // Particle bursts: small glowing cubes thrown up and out, fading as the burst ends.
    std::vector<Glowing> sparks;
    for (auto* ps : parts.particles) {
        if (!ps->IsEnabled() || !ps->IsPlaying()) continue;
        float age = ps->Age(), life = ps->duration > 0 ? age / ps->duration : 1.f;
        Vec3 origin = ps->GetTransform().Position();
        Color c = ps->color;
        c.a *= 1 - life;
        sparks.push_back({c, instances.size() / InstanceFloats});
        for (int i = 0; i < 32; ++i) {
            const int k = i + 32 * ps->scatter;
            float a = 2 * Pi * Hash(k, 1), speed = 1.5f + 2.5f * Hash(k, 2), rise = 2 + 3 * Hash(k, 3);
            Vec3 v{std::cos(a) * speed, rise, std::sin(a) * speed};
            Vec3 p = origin + v * age + Vec3(0, -4.9f * age * age, 0);
            float size = ps->size * (1 - 0.6f * life);
            AppendInstance(instances, glm::scale(glm::translate(glm::mat4(1), p), Vec3(size)));
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.stream);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(float)), instances.data());

    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);

    // The sun's depth: what casts, seen from the sun.
    if (!v.inset) {
        // The static casters' share is kept while the sun's box and the merged meshes stand;
        // what moves is drawn over a copy of it every frame.
        glViewport(0, 0, ShadowTexels, ShadowTexels);
        glUseProgram(s.depthProgram);
        glUniformMatrix4fv(s.uDepthViewProj, 1, GL_FALSE, glm::value_ptr(shadowProj));
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3);
        if (!(s.sunBox == s.staticShadowBox) || s.mergeSerial != s.staticShadowMerge) {
            s.staticShadowBox = s.sunBox;
            s.staticShadowMerge = s.mergeSerial;
            ++s.stats.staticShadowDraws;
            glBindFramebuffer(GL_FRAMEBUFFER, s.staticShadowFbo);
            glClear(GL_DEPTH_BUFFER_BIT);
            for (const auto& b : s.batches)
                if (CastsShadow(*b.material) && !LiesFlat(b.bounds) && sunBox.Sees(b.bounds))
                    s.DrawBatch(b, false), ++s.stats.shadowDrawCalls, s.FlushSome();
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.staticShadowFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.shadowFbo);
        glBlitFramebuffer(0, 0, ShadowTexels, ShadowTexels, 0, 0, ShadowTexels, ShadowTexels, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        for (const auto& d : casters) s.DrawInstances(d, false), ++s.stats.shadowDrawCalls;
        glDisable(GL_POLYGON_OFFSET_FILL);
        if (s.software) s.HandOver();
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    }

    glViewport(v.x, v.y, width, height);
    // Clearing is not bound by the viewport: an inset clears its own part only.
    if (v.inset) glScissor(v.x, v.y, width, height), glEnable(GL_SCISSOR_TEST);
    auto [top, horizon] = SkyColours(v.background, v.daylight);
    const NightLamps lamps = NightLamps::Nearest(parts, eye, v.daylight, NightLamps::Reach, view);
    glClearColor(horizon.x, horizon.y, horizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // The world size of a shadow texel, for the receivers' offset.
    glm::vec4 west = glm::inverse(shadowProj) * glm::vec4(-1, 0, 0, 1), east = glm::inverse(shadowProj) * glm::vec4(1, 0, 0, 1);
    const float texel = glm::length(Vec3(east) / east.w - Vec3(west) / west.w) / ShadowTexels;
    for (auto& p : s.programs) {
        if (!p.id) continue;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(p.uShadow, 1, GL_FALSE, glm::value_ptr(shadowProj));
        glUniform3f(p.uCamPos, eye.x, eye.y, eye.z);
        glUniform3f(p.uFog, horizon.x, horizon.y, horizon.z);
        glUniform3f(p.uSkyTop, top.x, top.y, top.z);
        glUniform3f(p.uLight, light.x, light.y, light.z);
        glUniform1f(p.uTime, float(std::fmod(Engine::Time::RealNow(), 10000.0)));
        glUniform1f(p.uShadowOn, v.inset ? 0.f : 1.f);
        glUniform1f(p.uShadowTexel, texel);
        glUniform1f(p.uShadowReach, shadowReach);
        glUniform1f(p.uViewDistance, viewDistance);
        glUniform1i(p.uNoise, 0);
        glUniform1i(p.uShadowMap, 1);
        glUniform1f(p.uDaylight, v.daylight);
        glUniform1i(p.uLampCount, lamps.count);
        if (lamps.count > 0) {
            glUniform4fv(p.uLampAt, lamps.count, lamps.at);
            glUniform4fv(p.uLampColor, lamps.count, lamps.color);
            glUniform3fv(p.uLampDir, lamps.count, lamps.dir);
        }
    }
    s.current = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.noise);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glActiveTexture(GL_TEXTURE0);

    // Opaque meshes go nearest first, then the ground and last the sky, so the depth test spares
    // the shading of every pixel that something nearer covers (it matters to software renderers).
    // Roads and pavements go by their distance too: handed over early, a software renderer's
    // drawing threads shade their many pixels while the rest is still being set up.
    struct Next {
        float distance;
        const Impl::StaticBatch* batch;
        const Impl::Draw* draw;
    };
    std::vector<Next> order;
    for (const auto& b : s.batches)
        if (view.Sees(b.bounds)) {
            const float distance = glm::length(glm::clamp(eye, b.bounds.min, b.bounds.max) - eye);
            if (b.detail && distance > (v.inset ? InsetDetailDistance : DetailDistance)) continue;
            order.push_back({distance, &b, nullptr});
        }
    for (const auto& d : solids) order.push_back({d.distance, nullptr, &d});
    std::sort(order.begin(), order.end(), [](const Next& a, const Next& b) { return a.distance < b.distance; });
    // Faces turned away from the eye are left out (the shapes wind about their normals); a
    // mirrored view turns every winding over, and so do instances that mirror.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(v.mirrored ? GL_CCW : GL_CW);
    for (const auto& n : order) {
        const bool twoSided = n.batch ? n.batch->mirrored : n.draw->mirrored;
        if (twoSided) glDisable(GL_CULL_FACE);
        if (n.batch) s.DrawBatch(*n.batch, true, &view);
        else s.DrawInstances(*n.draw, true);
        if (twoSided) glEnable(GL_CULL_FACE);
        ++s.stats.drawCalls;
        s.FlushSome();
    }
    glDisable(GL_CULL_FACE);

    static const Engine::MaterialPtr groundMaterial = Engine::MakeMaterial("ground", {0.34f, 0.37f, 0.33f, 1});
    glBindVertexArray(s.meshes[PlaneMesh].vao);
    Impl::PointInstances(s.stream, groundAt);
    s.SetMaterial(groundMaterial.get(), Ground);
    glDrawElementsInstanced(GL_TRIANGLES, s.meshes[PlaneMesh].count, GL_UNSIGNED_INT, nullptr, 1);

    // The sky lies at the far end of the depth range: only what nothing covers is drawn.
    glDepthMask(GL_FALSE);
    glUseProgram(s.skyProgram);
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(s.uSkyInv, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(s.uSkyCam, eye.x, eye.y, eye.z);
    glUniform3f(s.uSkyTop2, top.x, top.y, top.z);
    glUniform3f(s.uSkyHorizon, horizon.x, horizon.y, horizon.z);
    glBindVertexArray(s.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    s.current = -1;

    // See-through meshes farthest first, over everything opaque. A face of one that lies on an
    // opaque face (a car's glass on its body) would flicker in stripes; pushed a step back in
    // depth it stays hidden.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    for (const auto& d : glassy) s.DrawInstances(d, true), ++s.stats.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Glows add light rather than cover what is under them.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const auto& g : glows) {
        glBindVertexArray(s.meshes[PlaneMesh].vao);
        Impl::PointInstances(s.stream, g.at);
        const auto& p = s.Use(Impl::GlowProgram);
        glUniform4f(p.uColor, g.color.r, g.color.g, g.color.b, g.color.a);
        glDrawElementsInstanced(GL_TRIANGLES, s.meshes[PlaneMesh].count, GL_UNSIGNED_INT, nullptr, 1);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& g : sparks) {
        glBindVertexArray(s.meshes[BoxMesh].vao);
        Impl::PointInstances(s.stream, g.at);
        const auto& p = s.Use(0);
        glUniform4f(p.uColor, g.color.r, g.color.g, g.color.b, g.color.a);
        glUniform1i(p.uMode, Emissive);
        glUniform1f(p.uBright, 1);
        glDrawElementsInstanced(GL_TRIANGLES, s.meshes[BoxMesh].count, GL_UNSIGNED_INT, nullptr, 32);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace View
