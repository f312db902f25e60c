#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/fx/ParticlePool.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class World;
class WorldProjection;

// Draws the world's particles as camera-facing sprites and its floating texts, over the scene and
// under the panels. Particles are drawn far to near so their soft edges blend; the sort reuses
// one buffer, so a steady frame allocates nothing.
class EffectsDrawer {
public:
    using TextureResolver = std::function<unsigned(const std::string&)>;
    void SetTextureResolver(TextureResolver resolver) { _resolveTexture = std::move(resolver); }

    void DrawParticles(const World& world, const WorldProjection& projection, ImDrawList& draw);
    void DrawFloatingTexts(const World& world, const WorldProjection& projection, ImDrawList& draw,
                           ImFont& font);

private:
    unsigned SpriteTexture(ParticleSprite sprite);

    struct Sorted {
        float depth;
        const Particle* particle;
    };
    std::vector<Sorted> _sorted;
    TextureResolver _resolveTexture;
};

} // namespace engine
