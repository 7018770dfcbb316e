/*
 * Creates and deletes GL objects for the owning wrappers and turns shader sources into linked
 * programs. The Make functions wrap a freshly generated name in a Handle, whose destructor calls
 * the matching Delete function. BuildProgram runs Compile per stage, links, and reports failures
 * through InfoLog. A GL context must be current for all of this, including when a Handle is
 * destroyed.
 */
#include "platform/gfx/GlObjects.h"

#include <vector>

#include <fmt/format.h>

namespace engine::gfx::gl {

// Handle takes its deleter as a template argument, which must be a compile-time function with a
// one-name signature. The loader's entry points are runtime pointers and mostly take a count and
// an array, hence these small functions.
void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}

namespace {
// A fresh GL name from one of the glGen* calls, owned by its wrapper.
template <class Owner>
Owner Generate(void (*gen)(GLsizei, GLuint*)) {
    GLuint id = 0;
    gen(1, &id);
    return Owner(id);
}
}  // namespace

Buffer MakeBuffer() {
    return Generate<Buffer>(glGenBuffers);
}
VertexArray MakeVertexArray() {
    return Generate<VertexArray>(glGenVertexArrays);
}
Texture MakeTexture() {
    return Generate<Texture>(glGenTextures);
}
Framebuffer MakeFramebuffer() {
    return Generate<Framebuffer>(glGenFramebuffers);
}
Renderbuffer MakeRenderbuffer() {
    return Generate<Renderbuffer>(glGenRenderbuffers);
}

namespace {

// Both headers accept the same bodies: GLSL 3.30 takes (and ignores) precision qualifiers.
constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kGlesHeader = "#version 300 es\n";
constexpr const char* kCommonHeader =
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// The reported length includes the terminator. At least one zeroed byte is allocated, so an empty
// log still yields a valid empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* body, bool gles, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // The #version line has to come first in the source, so the header precedes the shared
    // precision lines and the body.
    const char* parts[] = {gles ? kGlesHeader : kDesktopHeader, kCommonHeader, body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program BuildProgram(const char* name, const char* vertex, const char* fragment, bool gles,
                     std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, log);
    if (!vs) {
        error = fmt::format("{} vertex shader: {}", name, log);
        return {};
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, gles, log);
    if (!fs) {
        // Shaders are raw names without a Handle, so the vertex shader must be deleted by hand
        // here.
        glDeleteShader(vs);
        error = fmt::format("{} fragment shader: {}", name, log);
        return {};
    }
    Program program(glCreateProgram());
    glAttachShader(program.Get(), vs);
    glAttachShader(program.Get(), fs);
    glLinkProgram(program.Get());
    // Attached shaders are only flagged for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        error = fmt::format("{} link: {}", name, InfoLog(program.Get(), true));
        return {};
    }
    return program;
}

}  // namespace engine::gfx::gl
