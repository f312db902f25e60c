#include "desktop/GlMeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "desktop/GlApi.h"

namespace engine {
namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aOcclusion;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vOcclusion;
void main() {
    vOcclusion = aOcclusion;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vOcclusion;
uniform vec4 uTint;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uTint;
    if (uHasTexture != 0) { base *= texture(uTexture, vUv); }
    if (uUnlit != 0) { fragColor = base; return; }
    float diffuse = max(dot(normalize(vNormal), -normalize(uLightDir)), 0.0);
    // Corners darken the ambient term fully and the direct light a little, so creases read in
    // the sun as well as in the shade.
    float ambientShade = mix(0.35, 1.0, vOcclusion);
    float directShade = mix(0.75, 1.0, vOcclusion);
    fragColor = vec4(base.rgb * (uAmbient * ambientShade + uLightColor * diffuse * directShade), base.a);
}
)";

unsigned Compile(GLenum type, const char* source) {
    unsigned shader = glCreateShader(type);
    const char* parts[] = {kGlslHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

// The six planes of the view, taken from the combined matrix (each as a x + b y + c z + d >= 0
// inside), to skip what the camera cannot see.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& m) {
        const glm::vec4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
        for (int i = 0; i < 3; ++i) {
            _planes[2 * i] = rows[3] + rows[i];
            _planes[2 * i + 1] = rows[3] - rows[i];
        }
        for (glm::vec4& plane : _planes) {
            plane /= glm::length(glm::vec3(plane));
        }
    }
    bool MayShow(const GlDrawItem& item) const {
        if (item.boundsRadius < 0.0f) {
            return true;
        }
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(item.boundsCentre, 1.0f));
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        const float radius = item.boundsRadius * scale;
        for (const glm::vec4& plane : _planes) {
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
                return false;
            }
        }
        return true;
    }

private:
    glm::vec4 _planes[6];
};

} // namespace

GlMeshRenderer::GlMeshRenderer() {
    unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    _uModel = glGetUniformLocation(_program, "uModel");
    _uNormalMatrix = glGetUniformLocation(_program, "uNormalMatrix");
    _uViewProjection = glGetUniformLocation(_program, "uViewProjection");
    _uTint = glGetUniformLocation(_program, "uTint");
    _uLightDir = glGetUniformLocation(_program, "uLightDir");
    _uLightColor = glGetUniformLocation(_program, "uLightColor");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uUnlit = glGetUniformLocation(_program, "uUnlit");
    _uHasTexture = glGetUniformLocation(_program, "uHasTexture");
    _uTexture = glGetUniformLocation(_program, "uTexture");
    _uUvOffset = glGetUniformLocation(_program, "uUvOffset");
    _uUvScale = glGetUniformLocation(_program, "uUvScale");
}

GlMeshRenderer::~GlMeshRenderer() {
    for (auto& [key, mesh] : _meshes) {
        Release(mesh);
    }
    glDeleteProgram(_program);
}

void GlMeshRenderer::Release(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
    mesh = {};
}

GlMeshRenderer::GpuMesh& GlMeshRenderer::Upload(const GlDrawItem& item) {
    GpuMesh& mesh = _meshes[item.key];
    mesh.lastUsedFrame = _frame;
    if (mesh.vao != 0 && mesh.version == item.version) {
        return mesh;
    }
    if (mesh.vao == 0) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ibo);
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.vertices->size() * sizeof(GlVertex)),
                 item.vertices->data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(item.indices->size() * sizeof(std::uint32_t)), item.indices->data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, uv)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, occlusion)));
    glBindVertexArray(0);
    mesh.indexCount = static_cast<int>(item.indices->size());
    mesh.version = item.version;
    return mesh;
}

void GlMeshRenderer::Draw(const GlFrameSettings& frame, const std::vector<GlDrawItem>& items) {
    ++_frame;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(_uLightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(frame.ambient));
    const ViewFrustum frustum(viewProjection);
    for (const GlDrawItem& item : items) {
        if (!item.vertices || !item.indices || item.indices->empty() || !frustum.MayShow(item)) {
            continue;
        }
        DrawItem(item);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void GlMeshRenderer::DrawItem(const GlDrawItem& item) {
    GpuMesh& mesh = Upload(item);
    if (item.cullBackFaces) {
        // Outward faces turn clockwise on screen through the left-handed view.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(item.model));
    // Once per item here rather than once per vertex in the shader.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(_uTint, 1, glm::value_ptr(item.tint));
    glUniform1i(_uUnlit, item.unlit ? 1 : 0);
    glUniform1i(_uHasTexture, item.texture != 0 ? 1 : 0);
    glUniform2f(_uUvOffset, item.uvOffset.x, item.uvOffset.y);
    glUniform2f(_uUvScale, item.uvScale.x, item.uvScale.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glUniform1i(_uTexture, 0);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlMeshRenderer::CollectUnused() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastUsedFrame > 300) {
            Release(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
