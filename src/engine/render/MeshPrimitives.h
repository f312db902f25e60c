#pragma once

#include "engine/render/Mesh.h"

namespace engine {

// Simple shapes built around the origin, with normals and texture coordinates, coloured `color`.
namespace MeshPrimitives {

// A box of `size`, centred on the origin; 24 vertices so each face has its own normal.
Mesh Box(Vec3 size = Vec3::One(), Color color = Color::White());
// A flat rectangle in the x-z plane facing up.
Mesh Plane(float width = 1.0f, float depth = 1.0f, Color color = Color::White());
// An upright cylinder from y = 0 to y = height, with caps; `segments` around (at least 3).
Mesh Cylinder(float radius, float height, int segments = 12, Color color = Color::White());
// An upright cone from a base at y = 0 to its tip at y = height, with a base cap.
Mesh Cone(float radius, float height, int segments = 12, Color color = Color::White());
// A flat band around a `width` x `depth` rectangle in the x-z plane, from the rectangle's edge out to
// `band` beyond it, rounded at the corners: the surf around an island. Colours fade from opaque at
// the edge to clear outside; u runs 0 at the edge to 1 outside, v along the shore in units.
Mesh ShoreRing(float width, float depth, float band, int cornerSegments = 6, Color color = Color::White());

} // namespace MeshPrimitives
} // namespace engine
