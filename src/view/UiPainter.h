#pragma once
// Flat 2D drawing in the 1280x720 reference canvas, stretched over the window: coloured
// triangles and text. Text is rendered by SDL2_ttf in white, cached per text and pixel size, and
// tinted when drawn, so a colour fade costs no new texture.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/UiText.h"
#include "view/Gl.h"
#include "view/Sprites.h"

namespace View {

class UiPainter {
public:
    // The UI's font: DejaVu Sans as fontconfig finds it on any distribution, else at Debian's path.
    static constexpr const char* FontFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* FontPackage = "fonts-dejavu-core";
    // The file of the font: fontconfig's match for DejaVu Sans when it is that family, else the
    // fallback path; empty when neither is there.
    static std::string FindFont();

    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // False with one warning line when the font or the shaders are missing.
    bool Init();

    void Begin(int width, int height);
    void Fill(const Triangles& tris, const Engine::Color& c);
    void FillRect(const Engine::Rect& r, const Engine::Color& c);
    // A label in r: aligned across, centred up and down; too wide a line wraps when the rect
    // has room for more lines, and shrinks to fit otherwise.
    void Text(const std::string& text, const Engine::Rect& r, float size, const Engine::Color& c,
              Engine::TextAlign align);
    void End();

    std::size_t CachedTexts() const { return _texts.size(); }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Texture {
        GLuint id = 0;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, int, int>;  // text, pixel size, wrap width, align

    TTF_Font* Font(int pixels);
    const Texture* TextTexture(const std::string& text, int pixels, int wrap, Engine::TextAlign align);
    void Use(GLuint texture);
    void Flush();
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Engine::Color& c);

    GLuint _program = 0, _vao = 0, _vbo = 0, _white = 0, _bound = 0;
    GLint _uCanvas = -1;
    std::vector<Vertex> _batch;
    std::map<int, TTF_Font*> _fonts;
    std::map<TextKey, Texture> _texts;
    int _width = 1, _height = 1;
    std::uint64_t _frame = 0;
    bool _ttfStarted = false;
    std::string _fontPath;
};

}  // namespace View
