/*
 * Batches textured, tinted triangles in canvas coordinates and draws them over the frame in the
 * order they are asked for. Init must succeed before any drawing, and each frame then runs Begin,
 * any number of fills and texts, and End. Fills and texts append vertices to one shared batch, and
 * a change of texture draws what is queued before the new one is bound. Solid shapes sample a
 * single white texel and texts their own cached texture, so one shader serves both. End draws the
 * rest and drops texts that have gone unused.
 */
#include "view/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fontconfig/fontconfig.h>

#include "platform/engine/Log.h"
#include "view/Desktop.h"

namespace View {

namespace {
// Maps the canvas to clip space with y pointing up: (0, 0) lands on the bottom left corner (-1,
// -1), (640, 360) on the centre and (1280, 720) on (1, 1).
const char* Vs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv; out vec4 vColor;
void main() {
    vUv = aUv; vColor = aColor;
    gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
})";
const char* Fs = R"(#version 330 core
in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vColor * texture(uTex, vUv); })";

// How dark the shadow under a text is, of the text's own alpha.
constexpr float ShadowAlpha = 0.45f;
// Texts not drawn for this many frames give their textures back: timers and speeds change every
// frame, and each texture kept costs the driver tens of kilobytes.
constexpr std::uint64_t TextKeepFrames = 30;
}  // namespace

// Needs the GL context still current, so the painter has to go before its window does. Fonts are
// closed before TTF_Quit, which runs only if Init got as far as starting the library; GL names
// still 0 are ignored by the delete calls.
UiPainter::~UiPainter() {
    for (auto& [key, t] : _texts) glDeleteTextures(1, &t.id);
    for (auto& [px, f] : _fonts) TTF_CloseFont(f);
    if (_ttfStarted) TTF_Quit();
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

std::string UiPainter::FindFont() {
    std::string found;
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            // fontconfig always answers with some font; only DejaVu itself keeps the UI's looks.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans")
                found = reinterpret_cast<const char*>(file);
            // The file and family strings belong to the match, so the path is copied into found
            // before this frees them.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (found.empty() && std::filesystem::exists(FontFallback)) found = FontFallback;
    return found;
}

bool UiPainter::Init() {
    _fontPath = FindFont();
    if (_fontPath.empty()) {
        Engine::Log::Error(std::string("the font DejaVu Sans is missing (not known to fontconfig, not at ") +
                           FontFallback + "): install the package " + FontPackage);
        return false;
    }
    if (TTF_Init() != 0) {
        Engine::Log::Error(std::string("text rendering does not start: ") + TTF_GetError());
        return false;
    }
    _ttfStarted = true;
    _program = Gl::Program("ui", Vs, Fs);
    if (!_program) return false;
    _uCanvas = glGetUniformLocation(_program, "uCanvas");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Eight floats, 32 bytes a vertex: position at byte 0, texture coordinates at 8, colour at 16.
    // The field order of Vertex and the shader's locations must change together with these
    // offsets.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with just this one level the texture would be
    // incomplete and solid shapes would lose their colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Opens one size as a trial, so a font file that exists but cannot be read fails here and not
    // at the first label. The opened size stays cached.
    if (!Font(28)) {
        Engine::Log::Error("the font " + _fontPath + " does not open: " + TTF_GetError());
        return false;
    }
    return true;
}

// Each pixel size is opened once and kept until the destructor. A failed open is not remembered,
// so the next call tries again.
TTF_Font* UiPainter::Font(int pixels) {
    auto it = _fonts.find(pixels);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(_fontPath.c_str(), pixels);
    if (f) _fonts[pixels] = f;
    return f;
}

// Sizes are held to at least 1 because Text divides by the scale made from them. The scene's
// drawing changes GL state in between, so everything the batch relies on is set again here.
void UiPainter::Begin(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    ++_frame;
    glViewport(0, 0, _width, _height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_uCanvas, Engine::CanvasWidth, Engine::CanvasHeight);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Forgetting the last texture makes the next Use bind for real, whatever other code has bound
    // since.
    _bound = 0;
    Use(_white);
}

void UiPainter::Use(GLuint texture) {
    if (texture == _bound) return;
    // The queued vertices belong to the old texture and must be drawn while it is still bound.
    Flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    _bound = texture;
}

void UiPainter::Flush() {
    if (_batch.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_batch.size() * sizeof(Vertex)), _batch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(_batch.size()));
    _batch.clear();
}

void UiPainter::Fill(const Triangles& tris, const Engine::Color& c) {
    // An invisible fill returns before Use, so it does not split the batch either.
    if (c.a <= 0) return;
    Use(_white);
    for (auto p : tris) _batch.push_back({p.x, p.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
}

void UiPainter::FillRect(const Engine::Rect& r, const Engine::Color& c) {
    Triangles t;
    AddRect(r, t);
    Fill(t, c);
}

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1). The caller must call Use with the
// right texture first.
void UiPainter::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     const Engine::Color& c) {
    Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    _batch.insert(_batch.end(), {a, b, d, a, d, e});
}

// Returns the cached texture or renders it, marking it as used this frame. Null means the font or
// the rendering failed, and that is not cached. The pointer stays good until End, since adding to
// a std::map does not move its entries.
const UiPainter::Texture* UiPainter::TextTexture(const std::string& text, int pixels, int wrap,
                                                 Engine::TextAlign align) {
    TextKey key{text, pixels, wrap, static_cast<int>(align)};
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixels);
    if (!font) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrap > 0) {
        // The alignment is a setting of the font, which other labels of the same size share, so it
        // is set before every wrapped rendering.
        TTF_SetFontWrappedAlign(font, align == Engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
    } else {
        s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    Texture t;
    t.w = rgba->w;
    t.h = rgba->h;
    t.lastUsed = _frame;
    Flush();
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Surface rows may be padded, so GL is told their real length in pixels; it is reset
    // afterwards so that later uploads are not read with this one's length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Puts the binding back to what _bound says; otherwise Use could skip a bind that is needed.
    glBindTexture(GL_TEXTURE_2D, _bound);
    SDL_FreeSurface(rgba);
    return &(_texts[key] = t);
}

void UiPainter::Text(const std::string& text, const Engine::Rect& r, float size, const Engine::Color& c,
                     Engine::TextAlign align) {
    if (text.empty() || c.a <= 0 || size <= 0) return;
    // Window pixels per canvas unit.
    float sx = _width / Engine::CanvasWidth, sy = _height / Engine::CanvasHeight;
    const int pixels = Surface::TextPixelsFor(size, _height);
    int wrap = 0;
    const Texture* t = text.find('\n') == std::string::npos ? TextTexture(text, pixels, 0, align) : nullptr;
    float lineHeight = size * 1.2f;
    if (!t || t->w / sx > r.w * 1.02f) {
        if (r.h >= 2 * lineHeight || text.find('\n') != std::string::npos) {
            wrap = std::max(1, static_cast<int>(r.w * sx));
            t = TextTexture(text, pixels, wrap, align);
        } else if (t) {
            int fit = std::max(4, static_cast<int>(pixels * (r.w * sx) / t->w));
            t = TextTexture(text, fit, 0, align);
        }
    }
    if (!t) return;
    float w = t->w / sx, h = t->h / sy;
    float x = align == Engine::TextAlign::Left    ? r.x
              : align == Engine::TextAlign::Right ? r.x + r.w - w
                                                  : r.x + (r.w - w) / 2;
    float y = r.y + (r.h - h) / 2;
    // Whole window pixels keep the glyphs crisp.
    x = std::round(x * sx) / sx;
    y = std::round(y * sy) / sy;
    Use(t->id);
    // A faint shadow a pixel or two down and right keeps light text readable over a light sky.
    float dx = std::max(1.f, std::round(size * sy / 24)) / sx, dy = std::max(1.f, std::round(size * sy / 24)) / sy;
    Engine::Color shadow{0, 0, 0, c.a * ShadowAlpha};
    // The picture's first row is its top while canvas y points up, so v runs from 1 at the bottom
    // to 0 at the top. The shadow is queued first to lie under the text, and both share one
    // texture and so one batch.
    Quad(x + dx, y - dy, x + w + dx, y + h - dy, 0, 1, 1, 0, shadow);
    Quad(x, y, x + w, y + h, 0, 1, 1, 0, c);
}

void UiPainter::End() {
    Flush();
    for (auto it = _texts.begin(); it != _texts.end();) {
        // A text last drawn in frame 100 is still kept in frame 130 and deleted in frame 131. The
        // texture bound now was used this frame, so it is never among those deleted.
        if (_frame - it->second.lastUsed > TextKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
    // Depth test and face culling stay off; the next 3D drawing has to enable what it needs.
    glDisable(GL_BLEND);
}

}  // namespace View
