/*
 * OpenGL helpers that need a current context. Program compiles both stages through Compile, links
 * them and hands back a name the caller must delete; a refusal is logged with the driver's own
 * message and returned as 0. PictureTexture makes storage for pictures, and DrawsInSoftware judges
 * by the renderer's name.
 */
#include "view/Gl.h"

#include <string>

#include "platform/engine/Log.h"

namespace View::Gl {

namespace {
GLuint Compile(const char* what, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The driver cuts its message to fit the buffer, ending it with a null.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Engine::Log::Error(std::string("the ") + what + " shader does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint Program(const char* what, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(what, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Engine::Log::Error(std::string("the ") + what + " shaders do not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLuint PictureTexture(int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps, which this texture lacks; left at that, it would
    // be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

bool DrawsInSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    std::string renderer(name);
    // Part of the name is enough, since a driver may add versions and processor details to it.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace View::Gl
