/*
 * Sets the shared material's offset from total game time instead of adding to it, so repeated
 * writes do not accumulate.
 */
#include "scene/ScrollTexture.h"

#include "core/Vec.h"
#include "engine/scene/World.h"

void ScrollTexture::OnValidate() {
    if (!_renderer) {
        _renderer = GetGameObject().GetComponent<engine::MeshRenderer>();
    }
}

void ScrollTexture::Update() {
    if (!_renderer || !_renderer->SharedMaterial()) {
        return;
    }
    _renderer->SharedMaterial()->mainTextureOffset = _offset * GetWorld().Time().time;
}
