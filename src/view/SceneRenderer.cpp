#include "view/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"

namespace View {

using Engine::Color;
using Engine::Vec3;

namespace {

constexpr float Pi = 3.14159265358979f;

const char* MeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj, uModel;
uniform mat3 uNormal;
out vec3 vWorld; out vec3 vNormal; out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormal * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
})";

// Lit: half-Lambert-ish diffuse with a sky-tinted ambient and a small highlight, so the faces of
// a box car read apart. Ground: a faint metre grid. Glow: a soft disc for projectors.
const char* MeshFs = R"(#version 330 core
in vec3 vWorld; in vec3 vNormal; in vec2 vUv;
uniform vec4 uColor;
uniform int uMode;
uniform vec3 uCamPos, uFog, uLight;
out vec4 frag;
vec3 shade(vec3 base, vec3 n) {
    float diffuse = max(dot(n, uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = base * mix(vec3(0.30, 0.28, 0.26), vec3(0.46, 0.50, 0.56), sky);
    vec3 v = normalize(uCamPos - vWorld);
    float shine = pow(max(dot(reflect(-uLight, n), v), 0.0), 32.0) * 0.22;
    return ambient + base * diffuse * vec3(0.78, 0.76, 0.72) + vec3(shine);
}
void main() {
    float dist = length(vWorld - uCamPos);
    float fog = clamp((dist - 80.0) / 420.0, 0.0, 1.0);
    if (uMode == 1) { frag = vec4(mix(uColor.rgb, uFog, fog * 0.5), uColor.a); return; }
    if (uMode == 3) {
        float d = length(vUv * 2.0 - 1.0);
        frag = vec4(uColor.rgb, uColor.a * (1.0 - smoothstep(0.15, 1.0, d)) * 0.85);
        return;
    }
    vec3 base = uColor.rgb;
    // Faces are drawn from both sides (planes are seen from below too): the normal that shades
    // is the one facing the eye, whatever the winding.
    vec3 n = normalize(vNormal);
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    if (uMode == 2) {
        vec2 cell = abs(fract(vWorld.xz / 4.0 + 0.5) - 0.5) * 4.0;
        float line = 1.0 - smoothstep(0.0, 0.06 + dist * 0.002, min(cell.x, cell.y));
        base *= 1.0 - 0.12 * line * (1.0 - fog);
    }
    frag = vec4(mix(shade(base, n), uFog, fog), uColor.a);
})";

const char* SkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
})";

const char* SkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInv;
uniform vec3 uCam, uTop, uHorizon;
out vec4 frag;
void main() {
    vec4 p = uInv * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCam);
    frag = vec4(mix(uHorizon, uTop, smoothstep(0.0, 0.45, dir.y)), 1.0);
})";

void Vertex(std::vector<float>& v, Vec3 p, Vec3 n, float u, float w) {
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, w});
}

std::vector<float> BoxVertices() {
    std::vector<float> v;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        Vec3 a = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 b = glm::cross(n, a);
        Vec3 c = n * 0.5f;
        Vec3 q[4] = {c - a * 0.5f - b * 0.5f, c + a * 0.5f - b * 0.5f, c + a * 0.5f + b * 0.5f,
                     c - a * 0.5f + b * 0.5f};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : idx) Vertex(v, q[i], n, uv[i][0], uv[i][1]);
    }
    return v;
}

std::vector<float> CylinderVertices(int segments = 48) {
    std::vector<float> v;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Pi * i / segments, a1 = 2 * Pi * (i + 1) / segments;
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 p0 = n0 * 0.5f, p1 = n1 * 0.5f;
        Vec3 up{0, 0.5f, 0};
        float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        Vertex(v, p0 - up, n0, u0, 0);
        Vertex(v, p1 - up, n1, u1, 0);
        Vertex(v, p1 + up, n1, u1, 1);
        Vertex(v, p0 - up, n0, u0, 0);
        Vertex(v, p1 + up, n1, u1, 1);
        Vertex(v, p0 + up, n0, u0, 1);
        for (float s : {1.f, -1.f}) {
            Vec3 n{0, s, 0};
            Vertex(v, up * s, n, 0.5f, 0.5f);
            Vertex(v, p0 + up * s, n, 0.5f + n0.x / 2, 0.5f + n0.z / 2);
            Vertex(v, p1 + up * s, n, 0.5f + n1.x / 2, 0.5f + n1.z / 2);
        }
    }
    return v;
}

std::vector<float> SphereVertices(int rings = 16, int segments = 32) {
    std::vector<float> v;
    auto at = [&](int r, int s) {
        float th = Pi * r / rings, ph = 2 * Pi * s / segments;
        return Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 q[4] = {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)};
            for (int i : {0, 1, 2, 0, 2, 3}) Vertex(v, q[i] * 0.5f, q[i], float(s) / segments, float(r) / rings);
        }
    return v;
}

std::vector<float> PlaneVertices() {
    std::vector<float> v;
    Vec3 n{0, 1, 0};
    Vec3 q[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) Vertex(v, q[i], n, uv[i][0], uv[i][1]);
    return v;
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

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (Mesh* m : {&_box, &_cylinder, &_sphere, &_plane}) {
        glDeleteBuffers(1, &m->vbo);
        glDeleteVertexArrays(1, &m->vao);
    }
    glDeleteVertexArrays(1, &_skyVao);
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_skyProgram);
}

bool SceneRenderer::Init() {
    _meshProgram = Gl::Program("mesh", MeshVs, MeshFs);
    _skyProgram = Gl::Program("sky", SkyVs, SkyFs);
    if (!_meshProgram || !_skyProgram) return false;
    _uViewProj = glGetUniformLocation(_meshProgram, "uViewProj");
    _uModel = glGetUniformLocation(_meshProgram, "uModel");
    _uNormal = glGetUniformLocation(_meshProgram, "uNormal");
    _uColor = glGetUniformLocation(_meshProgram, "uColor");
    _uMode = glGetUniformLocation(_meshProgram, "uMode");
    _uCamPos = glGetUniformLocation(_meshProgram, "uCamPos");
    _uFog = glGetUniformLocation(_meshProgram, "uFog");
    _uLight = glGetUniformLocation(_meshProgram, "uLight");
    _uSkyInv = glGetUniformLocation(_skyProgram, "uInv");
    _uSkyCam = glGetUniformLocation(_skyProgram, "uCam");
    _uSkyTop = glGetUniformLocation(_skyProgram, "uTop");
    _uSkyHorizon = glGetUniformLocation(_skyProgram, "uHorizon");
    _box = Upload(BoxVertices());
    _cylinder = Upload(CylinderVertices());
    _sphere = Upload(SphereVertices());
    _plane = Upload(PlaneVertices());
    glGenVertexArrays(1, &_skyVao);
    return true;
}

SceneRenderer::Mesh SceneRenderer::Upload(const std::vector<float>& vertices) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.count = GLsizei(vertices.size() / 8);
    return m;
}

void SceneRenderer::DrawMesh(const Mesh& m, const glm::mat4& model, const Color& c, Mode mode) {
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(_uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(_uColor, c.r, c.g, c.b, c.a);
    glUniform1i(_uMode, mode);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
}

Engine::Camera* SceneRenderer::ActiveCamera(Engine::Scene& scene) {
    Engine::Camera* best = nullptr;
    for (auto* c : scene.FindAll<Engine::Camera>())
        if (c->IsEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

glm::mat4 SceneRenderer::ViewProjection(const Engine::Camera& cam, int width, int height) {
    const auto& ct = cam.GetTransform();
    Vec3 eye = ct.Position();
    // The world is left-handed (+z forward, +x right): the left-handed view keeps +x on the right.
    glm::mat4 view = glm::lookAtLH(eye, eye + ct.Forward(), ct.UpAxis());
    float aspect = height > 0 ? float(width) / float(height) : 1.f;
    return glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), aspect, cam.nearPlane, cam.farPlane) * view;
}

SceneRenderer::Sky SceneRenderer::SkyColours(const Engine::Camera& cam) {
    Vec3 top{cam.background.r, cam.background.g, cam.background.b};
    return {top, Mix(top, Vec3(1), 0.45f)};
}

Vec3 SceneRenderer::SunDirection() { return glm::normalize(Vec3(0.35f, 0.85f, -0.4f)); }

void SceneRenderer::Draw(Engine::Scene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    Engine::Camera* cam = ActiveCamera(scene);
    if (!cam) {
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Vec3 eye = cam->GetTransform().Position();
    glm::mat4 viewProj = ViewProjection(*cam, width, height);
    auto [top, horizon] = SkyColours(*cam);
    glClearColor(horizon.x, horizon.y, horizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // Opaque meshes go nearest first, then the ground and last the sky, so the depth test spares
    // the shading of every pixel that something nearer covers (it matters to software renderers).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(_uCamPos, eye.x, eye.y, eye.z);
    glUniform3f(_uFog, horizon.x, horizon.y, horizon.z);
    Vec3 light = SunDirection();
    glUniform3f(_uLight, light.x, light.y, light.z);

    struct Pending {
        const Mesh* mesh;
        glm::mat4 model;
        Color color;
        Mode mode;
        float distance;  // from the eye to the object, metres
    };
    std::vector<Pending> opaque, blended;
    for (auto* r : scene.FindAll<Engine::MeshRenderer>()) {
        if (!r->IsEnabled()) continue;
        auto* holder = r->Owner().Get<Engine::MeshHolder>();
        if (!holder) continue;
        const Mesh* mesh = &_box;
        switch (holder->shape) {
            case Engine::Primitive::Box: mesh = &_box; break;
            case Engine::Primitive::Cylinder: mesh = &_cylinder; break;
            case Engine::Primitive::Sphere: mesh = &_sphere; break;
            case Engine::Primitive::Plane: mesh = &_plane; break;
            case Engine::Primitive::Custom: continue;
        }
        auto mat = r->Main();
        Color c = mat ? mat->mainColor : Color{0.8f, 0.8f, 0.8f, 1};
        Mode mode = mat && mat->emissive ? Emissive : Lit;
        const auto& t = r->GetTransform();
        Pending p{mesh, ModelOf(t), c, mode, glm::length(t.Position() - eye)};
        (c.a < 1 ? blended : opaque).push_back(p);
    }
    std::sort(opaque.begin(), opaque.end(), [](const Pending& a, const Pending& b) { return a.distance < b.distance; });
    for (auto& p : opaque) DrawMesh(*p.mesh, p.model, p.color, p.mode);

    // The ground follows the camera in whole grid cells, just below y = 0 so a scene's own
    // floor at 0 wins.
    Vec3 groundAt{std::floor(eye.x / 4) * 4, -0.02f, std::floor(eye.z / 4) * 4};
    glm::mat4 ground = glm::scale(glm::translate(glm::mat4(1), groundAt), Vec3(2000, 1, 2000));
    DrawMesh(_plane, ground, {0.34f, 0.37f, 0.33f, 1}, Ground);

    // The sky lies at the far end of the depth range: only what nothing covers is drawn.
    glDepthMask(GL_FALSE);
    glUseProgram(_skyProgram);
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(_uSkyInv, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(_uSkyCam, eye.x, eye.y, eye.z);
    glUniform3f(_uSkyTop, top.x, top.y, top.z);
    glUniform3f(_uSkyHorizon, horizon.x, horizon.y, horizon.z);
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(_meshProgram);

    // See-through meshes farthest first, over everything opaque. A face of one that lies on an
    // opaque face (a car's glass on its body) would flicker in stripes; pushed a step back in
    // depth it stays hidden.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    std::sort(blended.begin(), blended.end(), [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    for (auto& p : blended) DrawMesh(*p.mesh, p.model, p.color, p.mode);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Projector glows lie on the ground under their objects, turned with their heading, and
    // add light rather than cover what is under them.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (auto* p : scene.FindAll<Engine::Projector>()) {
        if (!p->IsEnabled() || !p->material) continue;
        const auto& t = p->GetTransform();
        Vec3 at = t.Position();
        Vec3 fwd = t.Forward();
        float heading = std::atan2(fwd.x, fwd.z);
        glm::mat4 m = glm::translate(glm::mat4(1), Vec3(at.x, 0.03f, at.z));
        m = glm::rotate(m, heading, Vec3(0, 1, 0));
        m = glm::scale(m, Vec3(p->size.x, 1, p->size.y));
        DrawMesh(_plane, m, p->material->mainColor, Glow);
    }

    // Particle bursts: small glowing cubes thrown up and out, fading as the burst ends.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto* ps : scene.FindAll<Engine::ParticleSystem>()) {
        if (!ps->IsEnabled() || !ps->IsPlaying()) continue;
        float age = ps->Age(), life = ps->duration > 0 ? age / ps->duration : 1.f;
        Vec3 origin = ps->GetTransform().Position();
        for (int i = 0; i < 32; ++i) {
            float a = 2 * Pi * Hash(i, 1), speed = 1.5f + 2.5f * Hash(i, 2), rise = 2 + 3 * Hash(i, 3);
            Vec3 v{std::cos(a) * speed, rise, std::sin(a) * speed};
            Vec3 p = origin + v * age + Vec3(0, -4.9f * age * age, 0);
            float size = 0.14f * (1 - 0.6f * life);
            glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), p), Vec3(size));
            Color c = ps->color;
            c.a *= 1 - life;
            DrawMesh(_box, m, c, Emissive);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace View
