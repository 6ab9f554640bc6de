#pragma once
// OpenGL 3.3 core entry points, straight from the system's libGL (it exports the core
// functions), and the few helpers the renderers share.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace View::Gl {

// Compiles and links a program; 0 with a warning naming `what` when the driver refuses it.
GLuint Program(const char* what, const char* vertexSource, const char* fragmentSource);

// An empty RGBA8 texture of w x h pixels, filtered linearly and clamped at its edges (a picture
// to draw into and read back from).
GLuint PictureTexture(int w, int h);

// Whether the current context draws on the processor (Mesa's llvmpipe or softpipe).
bool DrawsInSoftware();

}  // namespace View::Gl
