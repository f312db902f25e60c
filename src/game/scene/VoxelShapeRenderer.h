#pragma once

#include <string>

#include "core/Vec.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VoxelMeshBuilder.h"
#include "engine/scene/Behaviour.h"

// Builds a block of textured unit cubes as its object's mesh when the object is created: the
// island floors and the simple shapes of the world are made of these.
class VoxelShapeRenderer : public engine::Behaviour {
public:
    static constexpr float DefaultAtlasScale = 9.0f / 256.0f;
    static constexpr const char* ShaderName = "Mobile/Diffuse";

    struct Settings {
        engine::MeshFilter* meshFilter = nullptr;
        engine::MeshRenderer* meshRenderer = nullptr;
        // The block's extent in cubes along x, y and z.
        Vec3 size{1, 1, 1};
        // The atlas tile every cube shows, in tiles.
        int tileAtlasX = 0;
        int tileAtlasY = 0;
        float atlasScale = DefaultAtlasScale;
        std::string atlas;
    };
    void Configure(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }

    // The corners, texture coordinates and triangles every cube repeats.
    static const engine::VoxelCube& Cube();

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Settings _settings;
};
