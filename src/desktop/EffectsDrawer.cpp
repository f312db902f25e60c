/*
 * Turns a world's live particles and floating texts into ImGui draw commands, with WorldProjection
 * mapping each position to the canvas. Both passes ask Effects::IfDrawn for the effects and draw
 * nothing when it returns null. Pictures come through the resolver as texture ids, where 0 means
 * none: a particle then becomes a plain disc and a text goes without its icon.
 */
#include "desktop/EffectsDrawer.h"

#include <algorithm>
#include <imgui.h>

#include "desktop/WorldProjection.h"
#include "engine/fx/Effects.h"

namespace engine {
namespace {

// Floating texts are this tall on a 720-line canvas, whatever their distance: they are read, not
// seen in depth.
constexpr float FloatingTextHeight = 34.0f;
constexpr float ReferenceCanvasHeight = 720.0f;

} // namespace

unsigned EffectsDrawer::SpriteTexture(ParticleSprite sprite) {
    if (!_resolveTexture) {
        return 0;
    }
    return _resolveTexture(sprite == ParticleSprite::Sparkle ? "particle_sparkle.png" : "particle_soft.png");
}

void EffectsDrawer::DrawParticles(const World& world, const WorldProjection& projection, ImDrawList& draw) {
    const Effects* effects = Effects::IfDrawn(world);
    if (!effects || effects->Particles().Live().empty()) {
        return;
    }
    // Clearing keeps the buffer's memory. The entries point at the live particles themselves, so
    // they hold only for this call.
    _sorted.clear();
    _sorted.reserve(ParticlePool::Capacity);
    for (const Particle& particle : effects->Particles().Live()) {
        _sorted.push_back({projection.Depth(particle.position), &particle});
    }
    // The draw list paints in the order of its commands, so nearer sprites have to be added last.
    std::sort(_sorted.begin(), _sorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    // Resolved once per call instead of once per particle. The order, soft then sparkle, must
    // match the index chosen in the loop.
    const unsigned textures[] = {SpriteTexture(ParticleSprite::Soft), SpriteTexture(ParticleSprite::Sparkle)};
    for (const Sorted& entry : _sorted) {
        const Particle& p = *entry.particle;
        ImVec2 at;
        float pixelsPerUnit = 0.0f;
        if (!projection.Project(p.position, at, pixelsPerUnit, 64.0f)) {
            continue;
        }
        // Half the side in pixels, kept at 0.5 or more so that a distant particle still covers
        // about a pixel: size 0.2 at 3 pixels per unit gives 0.3, raised to 0.5.
        const float half = std::max(p.Size() * pixelsPerUnit * 0.5f, 0.5f);
        const ImU32 tint = ToImColor(p.Tint());
        const unsigned texture = textures[p.sprite == ParticleSprite::Sparkle ? 1 : 0];
        if (texture != 0) {
            draw.AddImage(ToImTexture(texture), {at.x - half, at.y - half}, {at.x + half, at.y + half},
                          {0, 1}, {1, 0}, tint);
        } else {
            draw.AddCircleFilled(at, half, tint, 8);
        }
    }
}

void EffectsDrawer::DrawFloatingTexts(const World& world, const WorldProjection& projection, ImDrawList& draw,
                                      ImFont& font) {
    const Effects* effects = Effects::IfDrawn(world);
    if (!effects) {
        return;
    }
    // A 1080-line canvas gives 1.5, so a text at scale 1 is 51 pixels tall.
    const float canvasScale = projection.CanvasHeight() / ReferenceCanvasHeight;
    for (const FloatingText& text : effects->Texts().Live()) {
        ImVec2 at;
        float pixelsPerUnit = 0.0f;
        if (!projection.Project(text.position, at, pixelsPerUnit)) {
            continue;
        }
        const float size = FloatingTextHeight * canvasScale * text.Scale();
        const float opacity = text.Opacity();
        const ImVec2 textSize = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.text);
        const unsigned icon = text.icon && _resolveTexture ? _resolveTexture(text.icon) : 0;
        const float iconSize = icon != 0 ? size * 1.1f : 0.0f;
        const float gap = icon != 0 ? size * 0.15f : 0.0f;
        // Icon, gap and text are centred as one row. At size 40 the icon takes 44 and the gap 6;
        // with a text 100 wide the row starts 75 left of the point, and the text 50 further on.
        float x = at.x - (textSize.x + iconSize + gap) * 0.5f;
        const float y = at.y - size * 0.5f;
        if (icon != 0) {
            const float top = at.y - iconSize * 0.5f;
            draw.AddImage(ToImTexture(icon), {x, top}, {x + iconSize, top + iconSize}, {0, 1}, {1, 0},
                          ToImColor(Color::White(), opacity));
            x += iconSize + gap;
        }
        // A dark rim all round keeps the text readable over sky, grass and water alike.
        const float rim = std::max(1.0f, size * 0.06f);
        // The rim's alpha follows the text's opacity, so both fade together.
        const ImU32 outline = IM_COL32(40, 24, 10, static_cast<int>(220 * opacity));
        for (const ImVec2 offset :
             {ImVec2{-rim, 0}, ImVec2{rim, 0}, ImVec2{0, -rim}, ImVec2{0, rim}, ImVec2{rim, rim}}) {
            draw.AddText(&font, size, {x + offset.x, y + offset.y}, outline, text.text);
        }
        draw.AddText(&font, size, {x, y}, ToImColor(text.color, opacity), text.text);
    }
}

} // namespace engine
