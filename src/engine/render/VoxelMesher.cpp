#include "engine/render/VoxelMesher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// The filled cells of a model in the engine's axes, with its palette index (0 empty). A border
// of empty cells around the model lets every neighbour be read without a bounds check.
class VoxelGrid {
public:
    explicit VoxelGrid(const VoxModel& model)
        : _size{model.sizeX, model.sizeZ, model.sizeY}, _stride{1, model.sizeX + 2,
                                                                (model.sizeX + 2) * (model.sizeZ + 2)},
          _cells(static_cast<std::size_t>(_stride[2]) * static_cast<std::size_t>(model.sizeY + 2), 0) {
        for (const Voxel& v : model.voxels) {
            _cells[static_cast<std::size_t>(Index({v.x, v.z, v.y}))] = v.colorIndex;
        }
    }
    int Size(int axis) const { return _size[static_cast<std::size_t>(axis)]; }
    // How far the next cell along an axis lies in the cells.
    std::ptrdiff_t Stride(int axis) const { return _stride[static_cast<std::size_t>(axis)]; }
    std::uint8_t At(std::ptrdiff_t index) const { return _cells[static_cast<std::size_t>(index)]; }
    bool Filled(std::ptrdiff_t index) const { return At(index) != 0; }
    // `p` may lie one cell outside the model on any axis.
    std::ptrdiff_t Index(std::array<int, 3> p) const {
        return (p[0] + 1) * _stride[0] + (p[1] + 1) * _stride[1] + (p[2] + 1) * _stride[2];
    }

private:
    std::array<int, 3> _size;
    std::array<int, 3> _stride;
    std::vector<std::uint8_t> _cells;
};

// Corners of a face in the order the quads use: (-u,-v), (+u,-v), (+u,+v), (-u,+v).
constexpr std::array<std::array<int, 2>, 4> CornerSigns{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// 3 when nothing touches the corner, down to 0 when both sides are closed.
int CornerOcclusion(bool side1, bool side2, bool corner) {
    if (side1 && side2) {
        return 0;
    }
    return 3 - (static_cast<int>(side1) + static_cast<int>(side2) + static_cast<int>(corner));
}

struct FaceAxes {
    int d, u, v; // normal axis and the two axes of the face, u x v = +d
    int side;    // -1 or +1 along d
};

// Where a face's neighbours lie relative to its cell, in the grid's cells.
struct FaceOffsets {
    FaceOffsets(const VoxelGrid& grid, const FaceAxes& axes)
        : front(grid.Stride(axes.d) * axes.side), u(grid.Stride(axes.u)), v(grid.Stride(axes.v)) {}
    std::ptrdiff_t front, u, v;
};

// A visible face's colour index and the occlusion of its four corners in one key; 0 for no face.
std::uint32_t FaceKey(const VoxelGrid& grid, const FaceOffsets& offsets, std::ptrdiff_t cell) {
    const std::uint8_t colour = grid.At(cell);
    const std::ptrdiff_t front = cell + offsets.front;
    if (colour == 0 || grid.Filled(front)) {
        return 0;
    }
    std::uint32_t key = colour | 1u << 16;
    for (std::size_t c = 0; c < CornerSigns.size(); ++c) {
        const std::ptrdiff_t alongU = front + CornerSigns[c][0] * offsets.u;
        const std::ptrdiff_t alongV = front + CornerSigns[c][1] * offsets.v;
        const std::ptrdiff_t diagonal = alongU + CornerSigns[c][1] * offsets.v;
        const int ao = CornerOcclusion(grid.Filled(alongU), grid.Filled(alongV), grid.Filled(diagonal));
        key |= static_cast<std::uint32_t>(ao) << (8 + 2 * c);
    }
    return key;
}

int KeyOcclusion(std::uint32_t key, std::size_t corner) {
    return static_cast<int>(key >> (8 + 2 * corner)) & 3;
}

class QuadWriter {
public:
    QuadWriter(Mesh& mesh, const VoxFile& palette, Vec3 origin, std::size_t triangleBudget)
        : _mesh(mesh), _palette(palette), _origin(origin), _triangleBudget(triangleBudget) {}

    // The rectangle [u0, u0 + w) x [v0, v0 + h) of slice `layer`, all of one key.
    void Write(const FaceAxes& axes, int layer, int u0, int v0, int w, int h, std::uint32_t key) {
        if (_mesh.TriangleCount() + 2 > _triangleBudget) {
            throw MeshTooLarge(fmt::format("it meshes to more than {0} triangles", _triangleBudget));
        }
        const float plane = static_cast<float>(layer + (axes.side > 0 ? 1 : 0));
        const std::array<std::array<int, 2>, 4> uv{{{u0, v0}, {u0 + w, v0}, {u0 + w, v0 + h}, {u0, v0 + h}}};
        Vec3 normal{};
        Axis(normal, axes.d) = static_cast<float>(axes.side);
        const VoxRgba rgba = _palette.ColorOf(static_cast<std::uint8_t>(key & 0xff));
        const Color colour = Color::Rgba(rgba.r, rgba.g, rgba.b, rgba.a);
        const auto base = static_cast<std::uint32_t>(_mesh.vertices.size());
        std::array<int, 4> ao{};
        for (std::size_t c = 0; c < 4; ++c) {
            Vec3 corner{};
            Axis(corner, axes.d) = plane;
            Axis(corner, axes.u) = static_cast<float>(uv[c][0]);
            Axis(corner, axes.v) = static_cast<float>(uv[c][1]);
            ao[c] = KeyOcclusion(key, c);
            _mesh.vertices.push_back(corner - _origin);
            _mesh.normals.push_back(normal);
            _mesh.colors.push_back(colour);
            _mesh.occlusion.push_back(static_cast<float>(ao[c]) / 3.0f);
        }
        // Split along the lighter diagonal; wind so that (b - a) x (c - a) points along the normal.
        const bool alongZeroTwo = ao[0] + ao[2] >= ao[1] + ao[3];
        std::array<std::uint32_t, 6> triangles = alongZeroTwo
                                                     ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3}
                                                     : std::array<std::uint32_t, 6>{0, 1, 3, 1, 2, 3};
        if (axes.side < 0) {
            std::swap(triangles[1], triangles[2]);
            std::swap(triangles[4], triangles[5]);
        }
        for (std::uint32_t index : triangles) {
            _mesh.indices.push_back(base + index);
        }
    }

private:
    static float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    Mesh& _mesh;
    const VoxFile& _palette;
    Vec3 _origin;
    std::size_t _triangleBudget;
};

// Where face (i, j) of a slice `sizeU` faces wide lies in its mask.
std::size_t MaskIndex(int i, int j, int sizeU) {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(sizeU) + static_cast<std::size_t>(i);
}

// Greedy merging of one slice's faces: grow a rectangle along u while the key holds, then along v
// while the whole row matches, emit it and clear it.
void MergeSlice(std::vector<std::uint32_t>& mask, int sizeU, int sizeV, const FaceAxes& axes, int layer,
                QuadWriter& writer) {
    auto at = [&](int i, int j) -> std::uint32_t& {
        return mask[MaskIndex(i, j, sizeU)];
    };
    for (int j = 0; j < sizeV; ++j) {
        for (int i = 0; i < sizeU;) {
            const std::uint32_t key = at(i, j);
            if (key == 0) {
                ++i;
                continue;
            }
            int w = 1;
            while (i + w < sizeU && at(i + w, j) == key) {
                ++w;
            }
            auto rowMatches = [&](int row) {
                for (int k = 0; k < w; ++k) {
                    if (at(i + k, row) != key) {
                        return false;
                    }
                }
                return true;
            };
            int h = 1;
            while (j + h < sizeV && rowMatches(j + h)) {
                ++h;
            }
            writer.Write(axes, layer, i, j, w, h, key);
            for (int dj = 0; dj < h; ++dj) {
                for (int di = 0; di < w; ++di) {
                    at(i + di, j + dj) = 0;
                }
            }
            i += w;
        }
    }
}

} // namespace

Mesh MeshVoxelModel(const VoxModel& model, const VoxFile& palette, Vec3 origin, std::size_t triangleBudget) {
    Mesh mesh;
    const VoxelGrid grid(model);
    QuadWriter writer(mesh, palette, origin, triangleBudget);
    std::vector<std::uint32_t> mask;
    for (int d = 0; d < 3; ++d) {
        for (int side : {-1, 1}) {
            const FaceAxes axes{d, (d + 1) % 3, (d + 2) % 3, side};
            const int sizeU = grid.Size(axes.u), sizeV = grid.Size(axes.v);
            mask.assign(static_cast<std::size_t>(sizeU) * static_cast<std::size_t>(sizeV), 0);
            const FaceOffsets offsets(grid, axes);
            for (int layer = 0; layer < grid.Size(d); ++layer) {
                std::array<int, 3> layerOrigin{};
                layerOrigin[static_cast<std::size_t>(axes.d)] = layer;
                const std::ptrdiff_t layerStart = grid.Index(layerOrigin);
                for (int j = 0; j < sizeV; ++j) {
                    std::ptrdiff_t cell = layerStart + j * offsets.v;
                    for (int i = 0; i < sizeU; ++i, cell += offsets.u) {
                        mask[MaskIndex(i, j, sizeU)] = FaceKey(grid, offsets, cell);
                    }
                }
                MergeSlice(mask, sizeU, sizeV, axes, layer, writer);
            }
        }
    }
    mesh.closed = true;
    return mesh;
}

namespace {

// One placed model, turned into its place and stored from its lowest corner there, with that
// corner's cell in the file's axes.
struct PlacedModel {
    VoxModel model;
    std::array<int, 3> corner{};
};

PlacedModel Place(const VoxModel& model, const VoxInstance& instance) {
    const std::array<int, 3> half{model.sizeX / 2, model.sizeY / 2, model.sizeZ / 2};
    auto placed = [&](const Voxel& v) {
        const std::array<int, 3> local{v.x - half[0], v.y - half[1], v.z - half[2]};
        std::array<int, 3> p{};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& row = instance.rotation[i];
            p[i] = row[0] * local[0] + row[1] * local[1] + row[2] * local[2] + instance.translation[i];
        }
        return p;
    };
    PlacedModel out;
    std::array<int, 3> low{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::max()};
    std::array<int, 3> high{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::min()};
    for (const Voxel& v : model.voxels) {
        const std::array<int, 3> p = placed(v);
        for (std::size_t i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    }
    if (model.voxels.empty()) {
        return out;
    }
    // A turn only swaps and mirrors the axes, so the extents stay within the editors' limit.
    out.corner = low;
    out.model.sizeX = high[0] - low[0] + 1;
    out.model.sizeY = high[1] - low[1] + 1;
    out.model.sizeZ = high[2] - low[2] + 1;
    out.model.voxels.reserve(model.voxels.size());
    for (const Voxel& v : model.voxels) {
        const std::array<int, 3> p = placed(v);
        out.model.voxels.push_back({static_cast<std::uint8_t>(p[0] - low[0]),
                                    static_cast<std::uint8_t>(p[1] - low[1]),
                                    static_cast<std::uint8_t>(p[2] - low[2]), v.colorIndex});
    }
    return out;
}

void Append(Mesh& into, const Mesh& part) {
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    into.occlusion.insert(into.occlusion.end(), part.occlusion.begin(), part.occlusion.end());
    for (std::uint32_t index : part.indices) {
        into.indices.push_back(base + index);
    }
}

} // namespace

Mesh MeshVoxFile(const VoxFile& file, std::vector<std::size_t>& leftOut, std::size_t triangleBudget) {
    leftOut.clear();
    if (!file.hasScene) {
        for (std::size_t i = 1; i < file.models.size(); ++i) {
            leftOut.push_back(i);
        }
        if (file.models.empty()) {
            return {};
        }
        const VoxModel& model = file.models.front();
        return MeshVoxelModel(model, file, BottomCentre(model), triangleBudget);
    }
    std::vector<bool> shown(file.models.size(), false);
    std::vector<PlacedModel> placed;
    std::array<int, 3> low{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::max()};
    std::array<int, 3> high{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::min()};
    for (const VoxInstance& instance : file.instances) {
        shown[instance.model] = true;
        PlacedModel part = Place(file.models[instance.model], instance);
        if (part.model.voxels.empty()) {
            continue;
        }
        const std::array<int, 3> size{part.model.sizeX, part.model.sizeY, part.model.sizeZ};
        for (std::size_t i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], part.corner[i]);
            high[i] = std::max(high[i], part.corner[i] + size[i]);
        }
        placed.push_back(std::move(part));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]) {
            leftOut.push_back(i);
        }
    }
    Mesh mesh;
    if (placed.empty()) {
        return mesh;
    }
    // The footprint's centre at the lowest layer, in the engine's axes (the file's z is up).
    const Vec3 stand{static_cast<float>(low[0] + high[0]) * 0.5f, static_cast<float>(low[2]),
                     static_cast<float>(low[1] + high[1]) * 0.5f};
    for (const PlacedModel& part : placed) {
        const Vec3 corner{static_cast<float>(part.corner[0]), static_cast<float>(part.corner[2]),
                          static_cast<float>(part.corner[1])};
        Append(mesh, MeshVoxelModel(part.model, file, stand - corner, triangleBudget - mesh.TriangleCount()));
    }
    return mesh;
}

Vec3 BottomCentre(const VoxModel& model) {
    return {static_cast<float>(model.sizeX) * 0.5f, 0.0f, static_cast<float>(model.sizeY) * 0.5f};
}

} // namespace engine
