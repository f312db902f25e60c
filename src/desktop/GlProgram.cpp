/*
 * Compiles and links a vertex and a fragment shader into one OpenGL program, which the object
 * owns, and sets its uniforms by name. Construction throws with the driver's log when a step
 * fails. Set writes to the program in use, so Use has to come first. Uniform locations are looked
 * up once per name and move along with the program.
 */
#include "desktop/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "desktop/GlApi.h"

namespace engine {
namespace {

unsigned Compile(GLenum type, const char* header, const char* source) {
    unsigned shader = glCreateShader(type);
    // OpenGL joins the parts in order. GlslHeader leads because the #version line must come before
    // any other code.
    const char* parts[3] = {GlslHeader, header ? header : "", source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertex, const char* fragmentHeader, const char* fragment) {
    unsigned vs = Compile(GL_VERTEX_SHADER, nullptr, vertex);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentHeader, fragment);
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // This only marks the shaders for deletion; being attached, they last as long as the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(_id);
        _id = 0;
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() {
    if (_id != 0) {
        glDeleteProgram(_id);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept : _id(other._id), _uniforms(std::move(other._uniforms)) {
    // An id of 0 tells the destructor that there is nothing to delete.
    other._id = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (_id != 0) {
            glDeleteProgram(_id);
        }
        _id = other._id;
        _uniforms = std::move(other._uniforms);
        other._id = 0;
    }
    return *this;
}

void GlProgram::Use() const {
    glUseProgram(_id);
}

// A name the program lacks is cached too, as -1, and setting it does nothing.
int GlProgram::Uniform(const char* name) const {
    auto it = _uniforms.find(name);
    if (it == _uniforms.end()) {
        it = _uniforms.emplace(name, glGetUniformLocation(_id, name)).first;
    }
    return it->second;
}

void GlProgram::Set(const char* name, int value) const {
    glUniform1i(Uniform(name), value);
}
void GlProgram::Set(const char* name, float value) const {
    glUniform1f(Uniform(name), value);
}
void GlProgram::Set(const char* name, glm::vec2 value) const {
    glUniform2fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, glm::vec3 value) const {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, glm::vec4 value) const {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) const {
    // No transposing: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine
