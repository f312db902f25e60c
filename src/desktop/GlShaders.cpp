/*
 * Supplies the GLSL text of the mesh renderer's programs as pieces to be joined before compiling.
 * In a lit fragment stage the line from `ShadowFilterLine` comes first, then `LightingFunctions`,
 * then the stage's own `main`: `SunVisibility` reads the constant `ShadowFilter`, and GLSL wants
 * functions declared before they are called. `MeshVertex` hands its results on by name, and the
 * mesh, sea and surf fragments take their inputs from that set, so an output renamed there must be
 * renamed in them too.
 */
#include "desktop/GlShaders.h"

namespace engine::GlShaders {

const char* ShadowFilterLine(int filter) {
    switch (filter) {
    case 1:
        return "const int ShadowFilter = 1;\n";
    case 2:
        return "const int ShadowFilter = 2;\n";
    // Every number but 1 and 2 ends here, so 3 or -1 also means no shadows: `SunVisibility` then
    // returns 1 before it touches the map.
    default:
        return "const int ShadowFilter = 0;\n";
    }
}

// `SunVisibility` treats points off the map as sunlit and takes 0.0008 off the depth so a surface
// does not shade itself; at c.x = 0.03, halfway into the 0.06 border, a full shadow counts half.
// `Lit` needs a unit normal: up takes the sky's ambient, down the ground's, and occlusion 0 still
// leaves 45% of the ambient and 70% of the sun. `Fogged` needs uFogRange.y above uFogRange.x, as
// it divides by their difference; with 28 and 95, a point 61.5 away is half haze.
const char* const LightingFunctions = R"(
// OpenGL ES has no default precision for shadow samplers.
precision highp sampler2DShadow;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec2 uFogRange;
uniform sampler2DShadow uShadowMap;

// 1 in the sun, 0 in full shadow, at `c`, the point's place in the shadow map (x, y across it, z its
// depth from the light). `ShadowFilter`, fixed when the program is built, picks the filter: 0 no
// shadows, 1 one filtered tap (an edge a texel wide), 2 four filtered taps a texel apart, each
// itself a 2 x 2 blend, so the edge is a soft ramp about four texels wide rather than a row of
// texels. Fixed rather than a uniform, because a software renderer runs every branch of a shader
// for every pixel: a filter a frame does not use would cost as much as the one it does.
float SunVisibility(vec3 c) {
    if (ShadowFilter == 0) {
        return 1.0;
    }
    if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) {
        return 1.0;
    }
    float z = c.z - 0.0008;
    // Fade out towards the map's border instead of ending in a line.
    vec2 border = smoothstep(vec2(0.0), vec2(0.06), c.xy) * smoothstep(vec2(0.0), vec2(0.06), 1.0 - c.xy);
    float lit;
    if (ShadowFilter == 1) {
        lit = texture(uShadowMap, vec3(c.xy, z));
    } else {
        vec2 texel = vec2(1.0 / float(textureSize(uShadowMap, 0).x));
        lit = (texture(uShadowMap, vec3(c.xy + vec2(-1.0, -1.0) * texel, z)) +
               texture(uShadowMap, vec3(c.xy + vec2(1.0, -1.0) * texel, z)) +
               texture(uShadowMap, vec3(c.xy + vec2(-1.0, 1.0) * texel, z)) +
               texture(uShadowMap, vec3(c.xy + vec2(1.0, 1.0) * texel, z))) *
              0.25;
    }
    return mix(1.0, lit, border.x * border.y);
}

vec3 SkyColour(vec3 direction) {
    float up = clamp(direction.y, 0.0, 1.0);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, pow(up, 0.55));
    float sun = max(dot(direction, -normalize(uLightDir)), 0.0);
    return sky + uLightColor * (pow(sun, 48.0) * 0.35);
}

// Light from the sun and from the sky above and the ground below, the latter two shut out in
// corners (`occlusion`), the sun a little too so that creases read in the light as well.
vec3 Lit(vec3 base, vec3 normal, vec3 shadow, float occlusion) {
    vec3 toSun = -normalize(uLightDir);
    float facing = dot(normal, toSun);
    float sun = facing > 0.0 ? facing * SunVisibility(shadow) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5) * mix(0.45, 1.0, occlusion);
    return base * (ambient + uLightColor * sun * mix(0.7, 1.0, occlusion));
}

vec3 Fogged(vec3 colour, vec3 world) {
    float distance = length(world - uEye);
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return mix(colour, uSkyHorizon, fog * fog * (3.0 - 2.0 * fog));
}
)";

// Locations 0 to 4 follow the fields of `GlVertex`; `iModel` fills 5 to 8, one per column, which
// is why the tint starts at 9. `iUvTransform` holds the offset in xy and the scale in zw: a uv of
// 0.5 with scale 2 and offset 0.25 gives 1.25. `light.xyz` goes undivided because an orthographic
// matrix leaves w at 1, and the halving moves -1..1 to the map's 0..1. Normals must not be zero,
// since they are normalised for the shadow offset.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aOcclusion;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iTint;
layout(location = 10) in vec4 iUvTransform;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform float uShadowTexel;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vOcclusion;
out vec3 vShadow;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Box and voxel normals lie along the mesh's axes, where the model matrix turns them true
    // even under uneven scale.
    vNormal = mat3(iModel) * aNormal;
    // The point's place in the shadow map, pushed out along the normal by about a texel so that
    // lit faces do not shadow themselves. The light's projection is orthographic: this runs along
    // a triangle as the world position does, so it is as true per vertex as per pixel.
    vec4 light = uLightMatrix * vec4(vWorld + normalize(vNormal) * (uShadowTexel * 1.5), 1.0);
    vShadow = light.xyz * 0.5 + 0.5;
    vColor = aColor * iTint;
    vUv = aUv * iUvTransform.zw + iUvTransform.xy;
    vOcclusion = aOcclusion;
    gl_Position = uViewProjection * world;
}
)";

// The normal is normalised again because scaling and interpolation change its length, and `Lit`
// takes a plain dot product. Unlit surfaces leave before both light and fog, so they keep their
// colour at any distance. Alpha passes through unchanged in either case.
const char* const MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vOcclusion;
in vec3 vShadow;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uHasTexture != 0) {
        base *= texture(uTexture, vUv);
    }
    if (uUnlit != 0) {
        fragColor = base;
        return;
    }
    vec3 colour = Lit(base.rgb, normalize(vNormal), vShadow, vOcclusion);
    fragColor = vec4(Fogged(colour, vWorld), base.a);
}
)";

// Position and matrix sit at the same locations as in `MeshVertex`, so the same vertex layout fits
// both. Here `uViewProjection` carries the light's matrix; it has to agree with `uLightMatrix`
// there, or shadows fall in the wrong place.
const char* const ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 iModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

// Empty because the rasteriser supplies the depth. Nothing is discarded by alpha or texture, so a
// caster throws the shadow of its whole geometry.
const char* const ShadowFragment = R"(
void main() {}
)";

// Takes no attributes: vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so
// the draw must be three vertices from 0. Its depth comes out as exactly 1, so over a buffer
// cleared to 1 the depth test has to accept equal values.
const char* const SkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    // On the far plane: drawn after the scene, it is shaded only where nothing else stands.
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Turns each pixel back into a world point on the far plane and looks at it from `uEye`, which
// must be the eye the matrix was built with. At and below the horizon the colour is `uSkyHorizon`
// plus the sun's glow, the same colour `Fogged` fades to, so distant meshes merge with it.
const char* const SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uEye);
    fragColor = vec4(SkyColour(direction), 1.0);
}
)";

// The waves only tilt the normal used for shading; no geometry moves here. `ViewDepth` undoes the
// perspective depth with the near and far planes in `uClip`: 0 gives near, 1 gives far.
// `uViewport` must be the size of the buffer drawn into, as it turns pixel positions into 0..1.
// Foam is full where `behind` is 0 and gone by 0.07 to 0.17, swaying with time; at -0.5 the
// smoothstep alone would give full foam, and the `step` removes it. Glint cells are a third of a
// unit wide and change twice per unit of `uTime`, each at its own moment.
const char* const WaterFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec3 vShadow;
uniform float uTime;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec2 uScroll;
uniform int uSceneDepth;
uniform sampler2D uDepth;
uniform vec2 uViewport;
uniform vec2 uClip;
out vec4 fragColor;

float ViewDepth(float depth) {
    float z = depth * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}

// A few travelling waves: their summed height (x) and slope (yz).
vec3 Waves(vec2 p, float t) {
    const vec4 waves[5] = vec4[5](vec4(0.8, 0.6, 0.7, 1.1), vec4(-0.55, 0.83, 1.1, 1.5),
                                  vec4(0.96, -0.28, 1.9, 2.2), vec4(-0.2, -0.98, 3.1, 2.9),
                                  vec4(0.6, -0.8, 4.7, 3.7));
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 5; ++i) {
        vec2 d = waves[i].xy;
        float k = waves[i].z;
        float phase = dot(d, p) * k + t * waves[i].w;
        // Shorter waves are lower, so that each tilts the surface about as much.
        float amplitude = 0.06 / k;
        sum += vec3(amplitude * sin(phase), d * (amplitude * k * cos(phase)));
    }
    return sum;
}

float Hash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

void main() {
    vec2 p = vWorld.xz;
    vec3 waves = Waves(p, uTime);
    vec3 normal = normalize(vec3(-waves.y, 1.0, -waves.z));
    vec3 toEye = normalize(uEye - vWorld);
    vec3 toSun = -normalize(uLightDir);
    float sunlit = SunVisibility(vShadow);

    // Crests catch more light than troughs; a lighter web of ripples drifts over them.
    vec3 deep = vColor.rgb;
    vec3 body = mix(deep * 0.92, deep * 1.08 + vec3(0.01, 0.04, 0.04), clamp(waves.x * 6.0 + 0.5, 0.0, 1.0));
    if (uHasTexture != 0) {
        float web = texture(uTexture, p * 0.11 + uScroll).r * texture(uTexture, p * 0.07 - uScroll * 1.7).r;
        body += vec3(0.05, 0.07, 0.08) * smoothstep(0.75, 0.95, web);
    }
    vec3 colour = body * (mix(uGroundAmbient, uSkyAmbient, 0.8) + uLightColor * max(toSun.y, 0.0) * (0.6 + 0.4 * sunlit));
    float fresnel = 0.04 + 0.5 * pow(1.0 - max(dot(normal, toEye), 0.0), 4.0);
    colour = mix(colour, SkyColour(reflect(-toEye, normal)), fresnel);
    // Sun glints: a broad sheen, and sparkles that come and go on the crests that face the sun.
    float facing = max(dot(normal, normalize(toSun + toEye)), 0.0);
    vec2 cell = floor(p * 3.0);
    float twinkle = step(0.985, Hash(cell + floor(uTime * 2.0 + Hash(cell) * 7.0)));
    colour += uLightColor * sunlit * (pow(facing, 80.0) * 0.3 + twinkle * pow(facing, 30.0) * 0.8);

    if (uSceneDepth != 0) {
        // Foam in a thin line where the sea laps against what stands in it.
        float behind = ViewDepth(texture(uDepth, gl_FragCoord.xy / uViewport).r) - ViewDepth(gl_FragCoord.z);
        float foam = 1.0 - smoothstep(0.0, 0.12 + 0.05 * sin(uTime * 2.3 + (p.x - p.y) * 2.0), behind);
        // The scene's depth may be kept at half the resolution: beside an edge a pixel of the sea
        // can read the depth of what stands in front of it, which says nothing of the water.
        foam *= step(-0.02, behind);
        colour = mix(colour, vec3(0.94, 0.98, 1.0), foam * 0.85);
    }
    fragColor = vec4(Fogged(colour, vWorld), 1.0);
}
)";

// Reads no texture, shadow or scene depth. The light equals that of `WaterFragment` in full sun,
// where 0.6 + 0.4 * 1 is 1, so the base brightness matches when one replaces the other.
const char* const PlainWaterFragment = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 colour = vColor.rgb * (mix(uGroundAmbient, uSkyAmbient, 0.8) + uLightColor * max(-normalize(uLightDir).y, 0.0));
    fragColor = vec4(Fogged(colour, vWorld), 1.0);
}
)";

// With the normal fixed straight up, the mirror share depends on `toEye.y` alone: 0.04 from
// overhead, about 0.07 at 0.5 and 0.54 at a grazing view. In shadow the body keeps 60% of the
// sun's light, but the glint goes out altogether.
const char* const CalmWaterFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec2 uScroll;
out vec4 fragColor;
void main() {
    // A level sea: the ripples drift over it and it mirrors the sky, more so far off, but nothing
    // moves its surface.
    vec2 p = vWorld.xz;
    vec3 toEye = normalize(uEye - vWorld);
    vec3 toSun = -normalize(uLightDir);
    float sunlit = SunVisibility(vShadow);
    vec3 body = vColor.rgb;
    if (uHasTexture != 0) {
        float web = texture(uTexture, p * 0.11 + uScroll).r;
        body += vec3(0.04, 0.06, 0.07) * smoothstep(0.6, 0.9, web);
    }
    vec3 colour = body * (mix(uGroundAmbient, uSkyAmbient, 0.8) + uLightColor * max(toSun.y, 0.0) * (0.6 + 0.4 * sunlit));
    float fresnel = 0.04 + 0.5 * pow(1.0 - max(toEye.y, 0.0), 4.0);
    colour = mix(colour, SkyColour(reflect(-toEye, vec3(0.0, 1.0, 0.0))), fresnel);
    colour += uLightColor * sunlit * pow(max(dot(vec3(0.0, 1.0, 0.0), normalize(toSun + toEye)), 0.0), 60.0) * 0.25;
    fragColor = vec4(Fogged(colour, vWorld), 1.0);
}
)";

// Expects `vUv.x` to run from 0 at the shore to 1 at the outer edge, and `vUv.y` along it. Time is
// subtracted in the sine, which is what sends the lines outwards. Before the vertex alpha, the
// strength is 1 to 1.45 at the shore, hence the clamp, and 0.5 at the outer edge. The band is lit
// as a level, open surface.
const char* const ShoreFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
in vec3 vShadow;
uniform float uTime;
out vec4 fragColor;
void main() {
    float out_ = vUv.x;
    // Lines of surf running out from the shore, broken up along it.
    float ripple = 0.5 + 0.5 * sin(out_ * 10.0 - uTime * 1.7 + sin(vUv.y * 0.9 + uTime * 0.4) * 2.0);
    float nearEdge = 1.0 - smoothstep(0.0, 0.3, out_);
    // The vertices already fade the band out towards the sea.
    float alpha = vColor.a * (0.5 + 0.5 * nearEdge + 0.45 * ripple * (1.0 - out_));
    vec3 colour = Lit(vColor.rgb, vec3(0.0, 1.0, 0.0), vShadow, 1.0);
    fragColor = vec4(Fogged(colour, vWorld), clamp(alpha, 0.0, 1.0));
}
)";

} // namespace engine::GlShaders
