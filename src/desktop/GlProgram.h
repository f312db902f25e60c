#pragma once

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

// A linked shader program and its uniforms by name (looked up once each).
class GlProgram {
public:
    GlProgram() = default;
    // Both stages take the GLSL version of the context in use first (GlApi.h), the fragment stage
    // then `fragmentHeader`. Throws std::runtime_error with the driver's log when a stage does not
    // compile or link.
    GlProgram(const char* vertex, const char* fragmentHeader, const char* fragment);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    void Use() const;
    int Uniform(const char* name) const;
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, glm::vec2 value) const;
    void Set(const char* name, glm::vec3 value) const;
    void Set(const char* name, glm::vec4 value) const;
    void Set(const char* name, const glm::mat4& value) const;

private:
    unsigned _id = 0;
    // Keyed by the name's address: callers pass string literals.
    mutable std::unordered_map<const char*, int> _uniforms;
};

} // namespace engine
