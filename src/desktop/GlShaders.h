#pragma once

namespace engine::GlShaders {

// The programs of the mesh renderer, in the part of GLSL that 3.30 and ES 3.00 share (the version
// line comes from GlApi.h). Every lit surface shares one set of lighting, shadow and fog functions
// (`LightingFunctions`, put before each fragment shader after the line that fixes the shadow
// filter: `ShadowFilterLine(0)` none, 1 one tap, 2 a soft edge of four taps).
extern const char* const LightingFunctions;
const char* ShadowFilterLine(int filter);

// Instanced meshes: per-vertex colour, occlusion and texture, per-instance matrix, tint and
// texture offset and scale.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Depth only, from the light, for the shadow map.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
// The sky where nothing else stands: one triangle over the whole screen, on the far plane.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// The sea: waves and glints, soft where it meets the scene when the camera's depth is at hand.
extern const char* const WaterFragment;
// The sea in one flat colour.
extern const char* const PlainWaterFragment;
extern const char* const CalmWaterFragment;
// Surf around the floors.
extern const char* const ShoreFragment;

} // namespace engine::GlShaders
