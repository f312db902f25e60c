/*
 * Builds an island's ground as solid voxel columns and, on request, as a mesh in metres. Build
 * takes its cell size from CellSize, walks a grid that covers the floor plus its margin, and asks
 * PlaceOf on which side of the edge each column stands and how far in or out. That place, the
 * side's cliff flag and seeded noise pick the column's height and colours. All variation comes
 * from Hash, so one floor size and style give the same ground each time. BuildMesh runs Build and
 * scales the result.
 */
#include "scene/IslandGround.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/render/VoxelMesher.h"

namespace IslandGround {
namespace {

// The floor is this deep, and the ground under it as deep.
constexpr float Depth = 2.0f;

// Starts at 1 because Palette stores colour i in slot i - 1; a colour of 0 would wrap round to a
// slot far outside the palette.
enum Colour : std::uint8_t {
    Grass = 1,
    GrassLight,
    GrassDark,
    Sand,
    SandLight,
    WetSand,
    Dirt,
    Rock,
    RockDark,
    Moss,
};

engine::VoxFile Palette() {
    engine::VoxFile file;
    file.hasPalette = true;
    auto set = [&](Colour index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        file.palette[static_cast<std::size_t>(index) - 1] = {r, g, b, 255};
    };
    set(Grass, 112, 196, 74);
    set(GrassLight, 128, 206, 84);
    set(GrassDark, 98, 180, 68);
    set(Sand, 220, 188, 124);
    set(SandLight, 228, 198, 136);
    set(WetSand, 176, 146, 98);
    set(Dirt, 138, 96, 60);
    set(Rock, 132, 132, 138);
    set(RockDark, 108, 108, 118);
    set(Moss, 96, 150, 70);
    return file;
}

// Works in unsigned numbers, where overflow and negative coordinates simply wrap. The shifts bring
// high bits down, which matters because Unit reads only the lowest 16.
std::uint32_t Hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// 0 to 1, from a hash.
float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Smooth noise between 0 and 1 over a lattice `scale` metres apart.
float Noise(float x, float z, float scale, std::uint32_t seed) {
    const float fx = x / scale, fz = z / scale;
    // Rounds down, not towards zero, so the margin's negative coordinates work too: x = -0.8 at
    // scale 1.6 gives fx = -0.5, ix = -1 and tx = 0.5. The smoothed weights are flat at the
    // lattice points, so neighbouring cells join without a crease.
    const float ix = std::floor(fx), iz = std::floor(fz);
    const float tx = fx - ix, tz = fz - iz;
    const float sx = tx * tx * (3.0f - 2.0f * tx), sz = tz * tz * (3.0f - 2.0f * tz);
    const auto at = [&](int dx, int dz) {
        return Unit(Hash(static_cast<std::int32_t>(ix) + dx, static_cast<std::int32_t>(iz) + dz, seed));
    };
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sz;
}

// The side of the floor's edge nearest a point, and how far the point lies outside the floor
// (0 inside) and inside it (0 outside).
struct EdgePlace {
    Side side = East;
    float outside = 0.0f;
    float inside = 0.0f;
};

// Outside, the larger overshoot picks the side, and a tie goes to east or west. On a 10 by 10
// floor the point (-1, 12) has ox = 1 and oz = 2, so it lies about 2.24 out on the north side. A
// point exactly on the edge counts as inside, at distance 0.
EdgePlace PlaceOf(float x, float z, Vec2 size) {
    EdgePlace place;
    const float ox = std::max({-x, 0.0f, x - size.x}), oz = std::max({-z, 0.0f, z - size.y});
    if (ox > 0.0f || oz > 0.0f) {
        place.outside = std::sqrt(ox * ox + oz * oz);
        place.side = ox >= oz ? (x < 0.0f ? West : East) : (z < 0.0f ? South : North);
        return place;
    }
    // Must stay in the order of Side, since the index is cast to it. The start at index 0 matches
    // the default East, and a tie keeps the earlier side.
    const float toSide[4] = {size.x - x, size.y - z, x, z};
    place.inside = toSide[0];
    for (int s = 1; s < 4; ++s) {
        if (toSide[s] < place.inside) {
            place.inside = toSide[s];
            place.side = static_cast<Side>(s);
        }
    }
    return place;
}

} // namespace

// Clears the result first, so empty text succeeds with no cliffs. A failure leaves the words
// before the unknown one already applied. Case matters, and a repeated word changes nothing.
bool ParseCliffs(std::string_view text, std::array<bool, 4>& cliffs) {
    cliffs = {};
    std::istringstream words{std::string(text)};
    // In the order of Side, because a name's index here is the index into the cliffs.
    static constexpr const char* Names[4] = {"east", "north", "west", "south"};
    for (std::string word; words >> word;) {
        const auto* found = std::find(std::begin(Names), std::end(Names), word);
        if (found == std::end(Names)) {
            return false;
        }
        cliffs[static_cast<std::size_t>(found - std::begin(Names))] = true;
    }
    return true;
}

float CellSize(Vec2 floorSize) {
    // A model's grid holds at most 256 voxels along an axis; keep a few spare.
    const float widest = std::max(floorSize.x, floorSize.y) + 2.0f * Margin;
    // Cells grow once the floor's longer side passes 57.5 m: a 20 m floor keeps 0.25, while a 100
    // m one gets 105 / 250 = 0.42.
    return std::max(0.25f, widest / 250.0f);
}

Voxels Build(Vec2 floorSize, const Style& style) {
    Voxels out;
    out.palette = Palette();
    const float cell = out.cell = CellSize(floorSize);
    // A cell of 0.25 gives 8 layers, one of 0.42 gives 5, so the real depth can differ a little
    // from Depth. A huge cell still leaves one layer.
    const int layers = out.layersBelowTop = std::max(1, static_cast<int>(std::lround(Depth / cell)));
    // Rounded up so the far margin is covered: a 20 by 12 floor at 0.25 makes a grid of 100 by 68.
    const int nx = static_cast<int>(std::ceil((floorSize.x + 2.0f * Margin) / cell));
    const int nz = static_cast<int>(std::ceil((floorSize.y + 2.0f * Margin) / cell));
    engine::VoxModel& model = out.model;
    model.sizeX = nx;
    model.sizeY = nz;
    model.sizeZ = layers;
    const std::uint32_t seed = style.seed;
    // Fills a column from the bottom up to, but not including, layer top. A top of 0 or less adds
    // nothing and leaves open water. The narrowing to bytes relies on CellSize keeping the grid
    // under 256.
    auto fill = [&](int x, int z, int top, auto colourAt) {
        for (int layer = 0; layer < top; ++layer) {
            model.voxels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(z),
                                    static_cast<std::uint8_t>(layer), colourAt(layer)});
        }
    };
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            // The column's centre in the floor's metres.
            const float x = (static_cast<float>(ix) + 0.5f) * cell - Margin;
            const float z = (static_cast<float>(iz) + 0.5f) * cell - Margin;
            const EdgePlace place = PlaceOf(x, z, floorSize);
            const bool cliff = style.cliff[place.side];
            const float wobble = Noise(x, z, 1.6f, seed);
            const float grain = Unit(Hash(ix, iz, seed + 7));
            const auto rock = [&](int layer) {
                // Halving the indices gives two by two columns the same stone, so the rock looks
                // blocky and not speckled; the layer's offset changes the pattern with height.
                // About a third comes out dark.
                return Unit(Hash(ix / 2 + layer * 31, iz / 2, seed + 11)) < 0.35f ? RockDark : Rock;
            };
            if (place.outside <= 0.0f) {
                // The floor itself: grass, then sand towards a beach, over earth and rock.
                const bool sand = !cliff && place.inside < 0.4f + 0.6f * wobble;
                const float patch = Noise(x, z, 2.3f, seed + 3);
                const Colour grass = patch > 0.68f   ? GrassLight
                                     : patch < 0.3f  ? GrassDark
                                     : grain < 0.03f ? GrassLight
                                                     : Grass;
                const Colour top = sand ? (grain < 0.25f ? SandLight : Sand) : grass;
                // On a grassy column of 8 layers, layer 7 is the turf, layer 6 earth, layer 5
                // earth or rock by the grain, and the rest rock.
                fill(ix, iz, layers, [&](int layer) -> std::uint8_t {
                    if (layer == layers - 1) {
                        return top;
                    }
                    if (sand) {
                        return Sand;
                    }
                    // A cliff shows rock right under its turf; elsewhere earth comes first.
                    if (layer == layers - 2) {
                        return cliff && place.inside < 0.5f && grain > 0.3f ? rock(layer) : Dirt;
                    }
                    return layer == layers - 3 && grain < 0.5f ? Dirt : rock(layer);
                });
                continue;
            }
            if (cliff) {
                // Boulders at the cliff's foot: rounded heaps where a noise runs high, tallest
                // against the cliff, a few with moss on top.
                const float heap = Noise(x, z, 0.8f, seed + 5) - place.outside * 0.35f;
                // Noise is at most 1 and falls by 0.35 per metre, so no boulder stands further out
                // than about 1.4 m. The tops stay at least one layer below the floor.
                if (heap > 0.5f) {
                    const int top = layers - (heap > 0.62f ? 1 : 2);
                    const bool mossy = heap > 0.66f && grain < 0.5f;
                    fill(ix, iz, top, [&](int layer) -> std::uint8_t {
                        return layer == top - 1 && mossy ? Moss : rock(layer);
                    });
                }
                continue;
            }
            // The beach: a dry step, a wet one just above the sea, one more under it.
            const float dry = 0.3f + 0.45f * wobble;
            const float wet = dry + 0.25f + 0.35f * Noise(x, z, 1.1f, seed + 9);
            // At their widest the steps end at 0.75 + 0.6 + 0.5 = 1.85 m, inside the margin of
            // 2.5. Widening them past it would cut the beach off at the grid's border.
            const float shelf = wet + 0.5f;
            // Stays 0 beyond the shelf, where the column is left empty.
            int top = 0;
            if (place.outside < dry) {
                top = layers - 1;
            } else if (place.outside < wet) {
                top = layers - 2;
            } else if (place.outside < shelf) {
                top = layers - 3;
            }
            const bool dryStep = top == layers - 1;
            fill(ix, iz, top, [&](int layer) -> std::uint8_t {
                if (layer == top - 1) {
                    return dryStep ? (grain < 0.2f ? SandLight : Sand) : WetSand;
                }
                return WetSand;
            });
        }
    }
    return out;
}

// The offset is counted in voxels because scaling comes afterwards: at a cell of 0.25 it is 10
// across and 8 up, which puts the floor's corner, on its top, at the origin.
engine::Mesh BuildMesh(Vec2 floorSize, const Style& style) {
    const Voxels voxels = Build(floorSize, style);
    const float margin = Margin / voxels.cell;
    engine::Mesh mesh = engine::MeshVoxelModel(voxels.model, voxels.palette,
                                               {margin, static_cast<float>(voxels.layersBelowTop), margin});
    for (Vec3& v : mesh.vertices) {
        v = v * voxels.cell;
    }
    return mesh;
}

} // namespace IslandGround
