/*
 * Builds a block mesh from one shared cube template and the configured size and atlas tile, and
 * gives the renderer a material with the atlas as its texture. Both happen in Awake, so the
 * settings have to be in place before it runs. Each half is skipped when its component is missing.
 */
#include "scene/VoxelShapeRenderer.h"

#include <memory>

#include "engine/render/Material.h"

const engine::VoxelCube& VoxelShapeRenderer::Cube() {
    // Each row of six indices is one face made of two triangles. The corners run so that (second -
    // first) x (third - first) points out of the cube; swapping two of them would turn that
    // triangle inward.
    static const engine::VoxelCube cube{
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{
            0, 2, 1, 0, 3, 2, // z = 0
            2, 3, 4, 2, 4, 5, // y = 1
            1, 2, 5, 1, 5, 6, // x = 1
            0, 7, 4, 0, 4, 3, // x = 0
            5, 4, 7, 5, 7, 6, // z = 1
            0, 6, 7, 0, 1, 6, // y = 0
        }},
    };
    return cube;
}

void VoxelShapeRenderer::Awake() {
    const Vec2 tile{static_cast<float>(_settings.tileAtlasX), static_cast<float>(_settings.tileAtlasY)};
    if (_settings.meshFilter) {
        _settings.meshFilter->SetMesh(
            engine::BuildVoxelBlock(_settings.size, Cube(), tile, _settings.atlasScale));
    }
    if (_settings.meshRenderer) {
        auto material = engine::Material::WithShader(ShaderName);
        material->mainTexture = _settings.atlas;
        _settings.meshRenderer->SetSharedMaterial(std::move(material));
    }
}

void VoxelShapeRenderer::RemapReferences(const engine::CloneMap& map) {
    _settings.meshFilter = map.Map(_settings.meshFilter);
    _settings.meshRenderer = map.Map(_settings.meshRenderer);
}
