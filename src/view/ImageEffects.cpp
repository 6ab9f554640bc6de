#include "view/ImageEffects.h"

#include <algorithm>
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

// Each quarter-size pixel averages the 4x4 full-size pixels under it with four filtered reads.
const char* QuarterReads = R"(
uniform sampler2D uSrc;
uniform vec2 uTexel;  // one full-size pixel in uv
const vec2 Taps[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
)";

// Bloom's source: only what is brighter than the daylit sky, each read weighed before averaging
// so a small lamp still glows.
const char* BrightFs = R"(
in vec2 vUv;
out vec4 frag;
void main() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 c = texture(uSrc, vUv + Taps[i] * uTexel).rgb;
        sum += c * smoothstep(0.8, 0.97, luma(c));
    }
    frag = vec4(sum * 0.25, 1.0);
})";

// A nine-wide Gaussian in five filtered reads along uStep.
const char* BlurFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uStep;
out vec4 frag;
void main() {
    vec3 c = texture(uSrc, vUv).rgb * 0.2270;
    c += (texture(uSrc, vUv + uStep * 1.3846).rgb + texture(uSrc, vUv - uStep * 1.3846).rgb) * 0.3162;
    c += (texture(uSrc, vUv + uStep * 3.2308).rgb + texture(uSrc, vUv - uStep * 3.2308).rgb) * 0.0703;
    frag = vec4(c, 1.0);
})";

// The shafts' source: the pixels that still show the sky (the sky is a known gradient, so a
// pixel that matches it is sky), brightest towards the sun.
const char* SkyMaskFs = R"(
in vec2 vUv;
uniform mat4 uInv;
uniform vec3 uCam, uTop, uHorizon, uSun;
out vec4 frag;
void main() {
    vec4 p = uInv * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCam);
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.45, dir.y));
    float open = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec3 c = texture(uSrc, vUv + Taps[i] * uTexel).rgb;
        open += 1.0 - smoothstep(0.03, 0.09, length(c - sky));
    }
    float towardSun = 0.2 + 0.8 * pow(max(dot(dir, uSun), 0.0), 8.0);
    frag = vec4(vec3(open * 0.25 * towardSun * luma(sky)), 1.0);
})";

// Streaks each pixel towards the sun: the light of the sky between it and the sun, fading with
// distance. Two passes, the second with steps a twelfth as long, fill the gaps of the first.
const char* RaysFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uSun;    // in uv; far outside 0..1 when the sun is off the picture
uniform float uSpan;  // how far towards the sun the samples reach, in uv
out vec4 frag;
const int Samples = 12;
void main() {
    vec2 toSun = uSun - vUv;
    float d = length(toSun);
    vec2 step = d > 1e-4 ? toSun / d * min(d, uSpan) / float(Samples) : vec2(0.0);
    vec2 uv = vUv;
    float light = 0.0, weight = 1.0, total = 0.0;
    for (int i = 0; i < Samples; ++i) {
        light += texture(uSrc, uv).r * weight;
        total += weight;
        weight *= 0.93;
        uv += step;
    }
    frag = vec4(vec3(light / total), 1.0);
})";

const char* CombineFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uGlow, uRays;
uniform float uGlowStrength, uRayStrength;
out vec4 frag;
void main() {
    vec3 glow = texture(uGlow, vUv).rgb * uGlowStrength;
    vec3 rays = texture(uRays, vUv).r * uRayStrength * vec3(1.0, 0.93, 0.78);
    frag = vec4(glow + rays, 1.0);
})";

std::string WithQuarterReads(const char* body) { return std::string("#version 330 core\n") + QuarterReads + body; }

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
    for (GLuint p : {_bright, _blur, _skyMask, _rays, _combine}) glDeleteProgram(p);
    glDeleteVertexArrays(1, &_vao);
}

bool ImageEffects::Init() {
    _bright = Gl::Program("bloom", FullScreenVs, WithQuarterReads(BrightFs).c_str());
    _blur = Gl::Program("blur", FullScreenVs, BlurFs);
    _skyMask = Gl::Program("sky mask", FullScreenVs, WithQuarterReads(SkyMaskFs).c_str());
    _rays = Gl::Program("sun shafts", FullScreenVs, RaysFs);
    _combine = Gl::Program("image effects", FullScreenVs, CombineFs);
    if (!_bright || !_blur || !_skyMask || !_rays || !_combine) return false;
    glGenVertexArrays(1, &_vao);
    glUseProgram(_combine);
    glUniform1i(At(_combine, "uGlow"), 0);
    glUniform1i(At(_combine, "uRays"), 1);
    return true;
}

void ImageEffects::Fit(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == _w && height == _h && _picture.fbo) return;
    Release();
    _w = width;
    _h = height;
    _qw = std::max(1, (width + 3) / 4);
    _qh = std::max(1, (height + 3) / 4);
    auto make = [](Target& t, int w, int h) {
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    };
    make(_picture, _w, _h);
    for (Target* t : {&_glowA, &_glowB, &_raysA, &_raysB}) make(*t, _qw, _qh);
}

void ImageEffects::Release() {
    for (Target* t : {&_picture, &_glowA, &_glowB, &_raysA, &_raysB}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->texture);
        *t = {};
    }
    _w = _h = 0;
}

void ImageEffects::Pass(const Target& into, GLuint program, GLuint source) const {
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ImageEffects::Draw(Engine::Scene& scene, GLuint framebuffer, int width, int height) {
    Engine::Camera* cam = SceneRenderer::ActiveCamera(scene);
    if (!cam) return;
    const float glow = StrengthOn<Rig::Bloom>(*cam);
    float rays = StrengthOn<Rig::SunShafts>(*cam);
    const glm::mat4 viewProj = SceneRenderer::ViewProjection(*cam, width, height);
    const Engine::Vec3 sun = SceneRenderer::SunDirection();
    // The shafts fade out as the camera turns its back on the sun.
    rays *= glm::smoothstep(-0.3f, 0.3f, glm::dot(cam->GetTransform().Forward(), sun));
    if (glow <= 0 && rays <= 0) return;

    Fit(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _picture.fbo);
    glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, _qw, _qh);
    glBindVertexArray(_vao);
    const float texelX = 1.f / float(_w), texelY = 1.f / float(_h);
    if (glow > 0) {
        glUseProgram(_bright);
        glUniform2f(At(_bright, "uTexel"), texelX, texelY);
        Pass(_glowA, _bright, _picture.texture);
        // Two rounds, the second with steps twice as long, spread the glow some 60 pixels of the
        // picture round what is bright.
        glUseProgram(_blur);
        for (float reach : {1.5f, 3.f}) {
            glUniform2f(At(_blur, "uStep"), reach / float(_qw), 0);
            Pass(_glowB, _blur, _glowA.texture);
            glUniform2f(At(_blur, "uStep"), 0, reach / float(_qh));
            Pass(_glowA, _blur, _glowB.texture);
        }
    }
    if (rays > 0) {
        const Engine::Vec3 eye = cam->GetTransform().Position();
        const auto sky = SceneRenderer::SkyColours(*cam);
        const glm::mat4 inv = glm::inverse(viewProj);
        glUseProgram(_skyMask);
        glUniform2f(At(_skyMask, "uTexel"), texelX, texelY);
        glUniformMatrix4fv(At(_skyMask, "uInv"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3f(At(_skyMask, "uCam"), eye.x, eye.y, eye.z);
        glUniform3f(At(_skyMask, "uTop"), sky.top.x, sky.top.y, sky.top.z);
        glUniform3f(At(_skyMask, "uHorizon"), sky.horizon.x, sky.horizon.y, sky.horizon.z);
        glUniform3f(At(_skyMask, "uSun"), sun.x, sun.y, sun.z);
        Pass(_raysA, _skyMask, _picture.texture);
        const Engine::Vec2 at = SunOnPicture(viewProj);
        glUseProgram(_rays);
        glUniform2f(At(_rays, "uSun"), at.x, at.y);
        glUniform1f(At(_rays, "uSpan"), 0.6f);
        Pass(_raysB, _rays, _raysA.texture);
        glUniform1f(At(_rays, "uSpan"), 0.05f);
        Pass(_raysA, _rays, _raysB.texture);
    }

    // Both results go onto the picture at once, added to it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(_combine);
    glUniform1f(At(_combine, "uGlowStrength"), glow * 1.6f);
    glUniform1f(At(_combine, "uRayStrength"), rays * 0.8f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _raysA.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _glowA.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

}  // namespace View
