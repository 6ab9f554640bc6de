#include "view/ImageEffects.h"

#include <algorithm>
#include <string>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Camera.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "view/SceneRenderer.h"

namespace View {

namespace {

// One triangle over the whole target; vUv runs 0..1 across it.
const char* FullScreenVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

// Both effects live in one texture, the glow in rgb and the shafts' light in alpha: the last pass,
// over every pixel of the picture, then reads once, not twice.
// The first pass reads the picture: each quarter-size pixel averages the 4x4 full-size pixels
// under it with four filtered reads, and keeps two things of them.
//  - Bloom's source: only what is brighter than the daylit sky, each read weighed before
//    averaging so a small lamp still glows.
//  - The shafts' source: the pixels that still show the sky (the sky is a known gradient, so a
//    pixel that matches it is sky), brightest towards the sun.
// Both passes below are built once for each set of effects (GLOW, RAYS): a software renderer
// would otherwise work through the code of an effect that is off.
const char* SourcesFs = R"(
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uTexel;  // one full-size pixel in uv
uniform mat4 uInv;
uniform vec3 uCam, uTop, uHorizon, uSun;
out vec4 both;
const vec2 Taps[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
void main() {
    vec3 c[4];
    for (int i = 0; i < 4; ++i) c[i] = texture(uSrc, vUv + Taps[i] * uTexel).rgb;
    both = vec4(0.0);
#if GLOW
    {
        for (int i = 0; i < 4; ++i) both.rgb += c[i] * smoothstep(0.85, 1.0, luma(c[i])) * 0.25;
    }
#endif
#if RAYS
    {
        vec4 p = uInv * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
        vec3 dir = normalize(p.xyz / p.w - uCam);
        vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.45, dir.y));
        float open = 0.0;
        for (int i = 0; i < 4; ++i) open += 1.0 - smoothstep(0.03, 0.09, length(c[i] - sky));
        float towardSun = 0.2 + 0.8 * pow(max(dot(dir, uSun), 0.0), 8.0);
        both.a = open * 0.25 * towardSun * luma(sky);
    }
#endif
})";

// Spreads both sources, twice. The glow: a 4x4 grid of filtered reads, uNear and uFar quarter
// pixels off the middle each way (the first round a tent five pixels wide, the second, on the
// smooth first, reaching eight further). The shafts: each pixel gathers the light of the sky
// between it and the sun, fading with distance; the second round's steps are a twelfth as long
// as the first's and fill their gaps.
const char* SpreadFs = R"(
in vec2 vUv;
uniform sampler2D uBoth;
uniform vec2 uQuarterTexel;
uniform float uNear, uFar;
uniform vec2 uSun;    // in uv; far outside 0..1 when the sun is off the picture
uniform float uSpan;  // how far towards the sun the samples reach, in uv
out vec4 both;
const int Samples = 12;
void main() {
    both = vec4(0.0);
#if GLOW
    {
        float at[4] = float[4](-uFar, -uNear, uNear, uFar);
        float weight[4] = float[4](0.5, 1.0, 1.0, 0.5);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                both.rgb += texture(uBoth, vUv + vec2(at[x], at[y]) * uQuarterTexel).rgb * (weight[x] * weight[y] / 9.0);
    }
#endif
#if RAYS
    {
        vec2 toSun = uSun - vUv;
        float d = length(toSun);
        vec2 step = d > 1e-4 ? toSun / d * min(d, uSpan) / float(Samples) : vec2(0.0);
        vec2 uv = vUv;
        float light = 0.0, w = 1.0, total = 0.0;
        for (int i = 0; i < Samples; ++i) {
            light += texture(uBoth, uv).a * w;
            total += w;
            w *= 0.93;
            uv += step;
        }
        both.a = light / total;
    }
#endif
})";

const char* CombineFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uBoth;
uniform float uGlowStrength, uRayStrength;
out vec4 frag;
void main() {
    vec4 both = texture(uBoth, vUv);
    frag = vec4(both.rgb * uGlowStrength + both.a * uRayStrength * vec3(1.0, 0.93, 0.78), 1.0);
})";

// The picture copied or scaled to the target, with both effects added when EFFECTS is 1: one
// pass over the target's pixels in place of a copy and an added layer.
const char* ComposeFs = R"(
in vec2 vUv;
uniform sampler2D uPicture, uBoth;
uniform float uGlowStrength, uRayStrength;
out vec4 frag;
void main() {
    frag = vec4(texture(uPicture, vUv).rgb, 1.0);
#if EFFECTS
    vec4 both = texture(uBoth, vUv);
    frag.rgb += both.rgb * uGlowStrength + both.a * uRayStrength * vec3(1.0, 0.93, 0.78);
#endif
})";

GLint At(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

template <class Effect>
float StrengthOn(Engine::Camera& cam) {
    auto* effect = cam.Owner().Get<Effect>();
    if (!effect || !effect->IsActiveAndEnabled()) return 0;
    return std::clamp(effect->strength, 0.f, 1.f);
}

Engine::Vec2 SunOnPicture(const glm::mat4& viewProj) {
    // The sun is a direction: it projects like a point at infinity.
    glm::vec4 clip = viewProj * glm::vec4(SceneRenderer::SunDirection(), 0);
    Engine::Vec2 ndc;
    if (clip.w > 1e-3f) ndc = Engine::Vec2(clip) / clip.w;
    else if (glm::length(Engine::Vec2(clip)) > 1e-6f) ndc = glm::normalize(Engine::Vec2(clip)) * 1e3f;  // beside or behind
    else ndc = {0, 1e3f};  // straight behind: the light comes from above
    return ndc * 0.5f + 0.5f;
}

}  // namespace

ImageEffects::~ImageEffects() {
    Release();
    for (int i = 0; i < 3; ++i) glDeleteProgram(_sources[i]), glDeleteProgram(_spread[i]);
    glDeleteProgram(_combine);
    for (GLuint p : _compose) glDeleteProgram(p);
    glDeleteVertexArrays(1, &_vao);
}

bool ImageEffects::Init() {
    glGenVertexArrays(1, &_vao);
    // The programs the game draws with are built now, so that none costs a frame later: the sun
    // shafts alone (the player's setting; the bloom's own setting is never switched on by the game)
    // and the last pass with and without an effect (the shafts fade out facing away from the sun).
    // The bloom's, alone or with the shafts, are built when first asked for.
    return Sources(1) && Spreader(1) && Compose(true) && Compose(false);
}

GLuint ImageEffects::Built(GLuint& program, const char* what, const std::string& fragment,
                           std::initializer_list<std::pair<const char*, int>> samplers) {
    if (program || _broken) return program;
    program = Gl::Program(what, FullScreenVs, fragment.c_str());
    if (!program) {
        _broken = true;  // logged once; the effects are left off
        return 0;
    }
    glUseProgram(program);
    for (auto [name, unit] : samplers) glUniform1i(At(program, name), unit);
    return program;
}

namespace {
std::string EffectsHead(int set) {
    const bool glow = (set + 1) & 1, rays = (set + 1) & 2;
    return std::string("#version 330 core\n#define GLOW ") + (glow ? "1" : "0") + "\n#define RAYS " + (rays ? "1" : "0") +
           "\n";
}
}  // namespace

GLuint ImageEffects::Sources(int set) {
    return Built(_sources[set], "image effect sources", EffectsHead(set) + SourcesFs, {{"uSrc", 0}});
}

GLuint ImageEffects::Spreader(int set) {
    return Built(_spread[set], "glow and shafts", EffectsHead(set) + SpreadFs, {{"uBoth", 0}});
}

GLuint ImageEffects::Compose(bool effects) {
    return Built(_compose[effects ? 1 : 0], "scaled picture",
                 std::string("#version 330 core\n#define EFFECTS ") + (effects ? "1" : "0") + "\n" + ComposeFs,
                 {{"uPicture", 0}, {"uBoth", 1}});
}

void ImageEffects::Fit(int width, int height, bool needsCopy) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == _w && height == _h && _stages[0].fbo && needsCopy == (_copy.fbo != 0)) return;
    Release();
    _w = width;
    _h = height;
    _qw = std::max(1, (width + 3) / 4);
    _qh = std::max(1, (height + 3) / 4);
    auto stage = [](Stage& st, int w, int h) {
        st.texture = Gl::PictureTexture(w, h);
        glGenFramebuffers(1, &st.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, st.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, st.texture, 0);
    };
    if (needsCopy) stage(_copy, _w, _h);
    for (Stage& st : _stages) stage(st, _qw, _qh);
}

void ImageEffects::Release() {
    for (Stage* st : {&_copy, &_stages[0], &_stages[1]}) {
        glDeleteFramebuffers(1, &st->fbo);
        glDeleteTextures(1, &st->texture);
        *st = {};
    }
    _w = _h = 0;
}

void ImageEffects::Pass(GLuint into, GLuint source) const {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool ImageEffects::AnyOn(Engine::Scene& scene) const {
    Engine::Camera* cam = SceneRenderer::ActiveCamera(scene);
    return cam && (StrengthOn<Rig::Bloom>(*cam) > 0 || StrengthOn<Rig::SunShafts>(*cam) > 0);
}

ImageEffects::Strengths ImageEffects::Spread(Engine::Scene& scene, GLuint framebuffer, GLuint picture, int width,
                                              int height) {
    Engine::Camera* cam = SceneRenderer::ActiveCamera(scene);
    if (!cam) return {};
    const float glow = StrengthOn<Rig::Bloom>(*cam);
    float rays = StrengthOn<Rig::SunShafts>(*cam);
    const glm::mat4 viewProj = SceneRenderer::ViewProjection(*cam, width, height);
    const Engine::Vec3 sun = SceneRenderer::SunDirection();
    // The shafts fade out as the camera turns its back on the sun.
    rays *= glm::smoothstep(-0.3f, 0.3f, glm::dot(cam->GetTransform().Forward(), sun));
    if (glow <= 0 && rays <= 0) return {};

    // Every pass costs a software renderer a flush of its own, whatever its size: the passes
    // are few, each working on both effects at once.
    Fit(width, height, picture == 0);
    if (!picture) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _copy.fbo);
        glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        picture = _copy.texture;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, _qw, _qh);
    glBindVertexArray(_vao);

    const Engine::Vec3 eye = cam->GetTransform().Position();
    const auto sky = SceneRenderer::SkyColours(*cam);
    const glm::mat4 inv = glm::inverse(viewProj);
    // The programs of the effects that are on: 1 glow, 2 shafts, 3 both, less one.
    const int set = (glow > 0 ? 1 : 0) + (rays > 0 ? 2 : 0) - 1;
    const GLuint sources = Sources(set), spread = Spreader(set);
    if (!sources || !spread) return {};
    glUseProgram(sources);
    glUniform2f(At(sources, "uTexel"), 1.f / float(_w), 1.f / float(_h));
    glUniformMatrix4fv(At(sources, "uInv"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(At(sources, "uCam"), eye.x, eye.y, eye.z);
    glUniform3f(At(sources, "uTop"), sky.top.x, sky.top.y, sky.top.z);
    glUniform3f(At(sources, "uHorizon"), sky.horizon.x, sky.horizon.y, sky.horizon.z);
    glUniform3f(At(sources, "uSun"), sun.x, sun.y, sun.z);
    Pass(_stages[0].fbo, picture);

    const Engine::Vec2 at = SunOnPicture(viewProj);
    glUseProgram(spread);
    glUniform2f(At(spread, "uQuarterTexel"), 1.f / float(_qw), 1.f / float(_qh));
    glUniform2f(At(spread, "uSun"), at.x, at.y);
    glUniform1f(At(spread, "uNear"), 0.5f);
    glUniform1f(At(spread, "uFar"), 1.5f);
    glUniform1f(At(spread, "uSpan"), 0.6f);
    Pass(_stages[1].fbo, _stages[0].texture);
    glUniform1f(At(spread, "uNear"), 2.5f);
    glUniform1f(At(spread, "uFar"), 7.5f);
    glUniform1f(At(spread, "uSpan"), 0.05f);
    Pass(_stages[0].fbo, _stages[1].texture);
    return {glow * 1.6f, rays * 0.8f};
}

void ImageEffects::Draw(Engine::Scene& scene, GLuint framebuffer, GLuint picture, int width, int height) {
    const Strengths on = Spread(scene, framebuffer, picture, width, height);
    if (!on.Any()) return;
    // Both results go onto the picture at once, added to it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    const GLuint combine = Built(_combine, "image effects", CombineFs, {{"uBoth", 0}});
    if (!combine) return;
    glUseProgram(combine);
    glUniform1f(At(combine, "uGlowStrength"), on.glow);
    glUniform1f(At(combine, "uRayStrength"), on.rays);
    Pass(framebuffer, _stages[0].texture);
    glDisable(GL_BLEND);
}

void ImageEffects::DrawScaled(Engine::Scene& scene, GLuint pictureFbo, GLuint picture, int pictureWidth,
                              int pictureHeight, GLuint framebuffer, int width, int height) {
    const Strengths on = Spread(scene, pictureFbo, picture, pictureWidth, pictureHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(_vao);
    const GLuint p = Compose(on.Any());
    if (!p) return;
    glUseProgram(p);
    if (on.Any()) {
        glUniform1f(At(p, "uGlowStrength"), on.glow);
        glUniform1f(At(p, "uRayStrength"), on.rays);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _stages[0].texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    // Filtered whatever the size (the sources' pass reads the picture filtered too): at the
    // window's own size each pixel's centre falls on its texel's, which the filter returns as it is.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace View
