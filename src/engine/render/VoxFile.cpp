/*
 * Converts between the bytes of a chunked voxel file and a VoxFile. Reading goes from the outside
 * in: the magic and version, then the MAIN chunk, then its children one after another, each
 * bounded by its parent's end before its content is touched. A failed check throws VoxFormatError,
 * so the caller never receives a half-read file. Writing goes the other way: the children are
 * built first, because MAIN's header must state their total size.
 */
#include "engine/render/VoxFile.h"

#include <cstring>
#include <optional>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::size_t ChunkHeaderSize = 12;
constexpr std::size_t PaletteBytes = 256 * 4;

// Ids come straight from the file, so bytes outside printable ASCII become '?' to keep error
// messages readable.
std::string IdText(std::span<const std::uint8_t> id) {
    std::string text;
    for (std::uint8_t c : id) {
        text += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return text;
}

// Little-endian on every host, built as unsigned so that the top byte can be shifted without
// signed overflow: 96 00 00 00 in hex gives 150. The caller must already know that four bytes
// exist at `at`.
std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value =
        static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
        static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

// A chunk's header as found at `at`, with both of its sizes already checked against `end`.
struct Chunk {
    std::string id;
    std::size_t content = 0; // offset of the content
    std::size_t contentSize = 0;
    std::size_t childrenSize = 0;
    std::size_t End() const { return content + contentSize + childrenSize; }
};

// `at` must not lie beyond `end`, or the unsigned subtraction below would wrap to a huge size.
Chunk ReadChunk(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end) {
    if (end - at < ChunkHeaderSize) {
        throw VoxFormatError(fmt::format("chunk header at byte {0} runs past the end of its parent", at));
    }
    Chunk chunk;
    chunk.id = IdText(bytes.subspan(at, 4));
    const std::int32_t contentSize = ReadInt32(bytes, at + 4);
    const std::int32_t childrenSize = ReadInt32(bytes, at + 8);
    chunk.content = at + ChunkHeaderSize;
    const std::size_t room = end - chunk.content;
    // Compares by subtraction, as adding two large sizes could overflow. The order matters:
    // negatives are ruled out before the casts, and contentSize is known to fit before it is taken
    // from room. With 40 bytes of room and 30 of content, at most 20 - 10 = 10 bytes of children
    // pass.
    if (contentSize < 0 || childrenSize < 0 || static_cast<std::size_t>(contentSize) > room ||
        static_cast<std::size_t>(childrenSize) > room - static_cast<std::size_t>(contentSize)) {
        throw VoxFormatError(
            fmt::format("chunk {0} at byte {1} claims {2} + {3} bytes, but only {4} are left", chunk.id, at,
                        contentSize, childrenSize, room));
    }
    chunk.contentSize = static_cast<std::size_t>(contentSize);
    chunk.childrenSize = static_cast<std::size_t>(childrenSize);
    return chunk;
}

// Guards the fixed offsets read afterwards. Content longer than needed is accepted and its tail
// ignored.
void RequireContent(const Chunk& chunk, std::size_t size) {
    if (chunk.contentSize < size) {
        throw VoxFormatError(fmt::format("chunk {0} at byte {1} holds {2} bytes, fewer than the {3} it needs",
                                         chunk.id, chunk.content - ChunkHeaderSize, chunk.contentSize, size));
    }
}

// The upper limit of 256 matches voxel coordinates, which are single bytes from 0 to 255.
int ReadAxis(std::span<const std::uint8_t> bytes, std::size_t at, char axis) {
    const std::int32_t size = ReadInt32(bytes, at);
    if (size < 1 || size > VoxFile::MaxSize) {
        throw VoxFormatError(
            fmt::format("model size {0} = {1} is not between 1 and {2}", axis, size, VoxFile::MaxSize));
    }
    return size;
}

VoxModel ReadSize(std::span<const std::uint8_t> bytes, const Chunk& chunk) {
    RequireContent(chunk, 12);
    VoxModel model;
    model.sizeX = ReadAxis(bytes, chunk.content, 'x');
    model.sizeY = ReadAxis(bytes, chunk.content + 4, 'y');
    model.sizeZ = ReadAxis(bytes, chunk.content + 8, 'z');
    return model;
}

void ReadVoxels(std::span<const std::uint8_t> bytes, const Chunk& chunk, VoxModel& model) {
    RequireContent(chunk, 4);
    const std::int32_t count = ReadInt32(bytes, chunk.content);
    // The first 4 bytes hold the count and each voxel takes 4 more, so 16 bytes of content allow 3
    // voxels. Checking before the reserve keeps a false count from asking for a huge allocation.
    if (count < 0 || static_cast<std::size_t>(count) > (chunk.contentSize - 4) / 4) {
        throw VoxFormatError(fmt::format("XYZI claims {0} voxels but holds bytes for {1}", count,
                                         (chunk.contentSize - 4) / 4));
    }
    model.voxels.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t at = chunk.content + 4 + i * 4;
        const Voxel voxel{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
        // Coordinates start at 0, so one equal to the size is already outside. VoxelGrid in the
        // mesher indexes its cells by these values without a check and relies on this one.
        if (voxel.x >= model.sizeX || voxel.y >= model.sizeY || voxel.z >= model.sizeZ) {
            throw VoxFormatError(
                fmt::format("voxel {0} at ({1}, {2}, {3}) lies outside the model's size {4} x {5} x {6}", i,
                            voxel.x, voxel.y, voxel.z, model.sizeX, model.sizeY, model.sizeZ));
        }
        if (voxel.colorIndex == 0) {
            throw VoxFormatError(
                fmt::format("voxel {0} at ({1}, {2}, {3}) has colour index 0, which means empty", i, voxel.x,
                            voxel.y, voxel.z));
        }
        model.voxels.push_back(voxel);
    }
}

// Entries keep their stored order; the shift by one happens in ColorOf. A second RGBA chunk would
// replace the first.
void ReadPalette(std::span<const std::uint8_t> bytes, const Chunk& chunk, VoxFile& file) {
    RequireContent(chunk, PaletteBytes);
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = chunk.content + i * 4;
        file.palette[i] = {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    file.hasPalette = true;
}

// Reads MAIN's children in order: a SIZE opens a model that the next XYZI fills.
void ReadChildren(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end, VoxFile& file) {
    // Holds a model between its SIZE and its XYZI; it enters file.models only once its voxels are
    // read, so a model without voxel data is never listed.
    std::optional<VoxModel> pending;
    std::optional<std::int32_t> packedCount;
    while (at < end) {
        const Chunk chunk = ReadChunk(bytes, at, end);
        if (chunk.id == "SIZE") {
            if (pending) {
                throw VoxFormatError(fmt::format("SIZE at byte {0} follows a SIZE without its XYZI", at));
            }
            pending = ReadSize(bytes, chunk);
        } else if (chunk.id == "XYZI") {
            if (!pending) {
                throw VoxFormatError(fmt::format("XYZI at byte {0} has no SIZE before it", at));
            }
            ReadVoxels(bytes, chunk, *pending);
            file.models.push_back(std::move(*pending));
            pending.reset();
        } else if (chunk.id == "RGBA") {
            ReadPalette(bytes, chunk, file);
        } else if (chunk.id == "PACK") {
            RequireContent(chunk, 4);
            packedCount = ReadInt32(bytes, chunk.content);
        }
        // Skips the chunk's own children too, and any chunk with an id not handled above. End()
        // lies at least one header past `at`, so the loop always advances, even over empty chunks.
        at = chunk.End();
    }
    if (pending) {
        throw VoxFormatError("the last SIZE has no XYZI");
    }
    if (file.models.empty()) {
        throw VoxFormatError("the file holds no model");
    }
    // Compared after the loop, so PACK may stand anywhere among the children. A file without PACK
    // may hold any number of models from one up.
    if (packedCount && *packedCount != static_cast<std::int32_t>(file.models.size())) {
        throw VoxFormatError(fmt::format("PACK announces {0} models but the file holds {1}", *packedCount,
                                         file.models.size()));
    }
}

// Without a palette of its own a file still shows its shapes: every index a light grey.
void NeutralPalette(VoxFile& file) {
    file.palette.fill({200, 200, 200, 255});
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(u >> shift));
    }
}

// Only records childrenSize in the header; the caller must append exactly that many bytes
// afterwards. `id` must point to at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& content,
              std::size_t childrenSize = 0) {
    out.insert(out.end(), id, id + 4);
    PutInt32(out, static_cast<std::int32_t>(content.size()));
    PutInt32(out, static_cast<std::int32_t>(childrenSize));
    out.insert(out.end(), content.begin(), content.end());
}

} // namespace

VoxFile ReadVoxFile(std::span<const std::uint8_t> bytes) {
    // Eight bytes cover the magic and the version, which is what makes the reads at offsets 4 and
    // 8 below valid.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "VOX ", 4) != 0) {
        throw VoxFormatError("not a MagicaVoxel file (it does not start with \"VOX \")");
    }
    VoxFile file;
    // Must come before the chunks are read, so that an RGBA chunk overwrites the grey.
    NeutralPalette(file);
    file.version = ReadInt32(bytes, 4);
    const Chunk main = ReadChunk(bytes, 8, bytes.size());
    if (main.id != "MAIN") {
        throw VoxFormatError(fmt::format("the first chunk is {0}, not MAIN", main.id));
    }
    // Starts after MAIN's own content, which is skipped, and stops at MAIN's end, so bytes
    // trailing it are ignored.
    ReadChildren(bytes, main.content + main.contentSize, main.End(), file);
    return file;
}

// Sizes, voxels and colour indices are written as given, without the checks the reader makes, so a
// model that breaks those rules yields a file that ReadVoxFile rejects.
std::vector<std::uint8_t> WriteVoxFile(const VoxFile& file) {
    std::vector<std::uint8_t> children;
    if (file.models.size() > 1) {
        std::vector<std::uint8_t> pack;
        PutInt32(pack, static_cast<std::int32_t>(file.models.size()));
        PutChunk(children, "PACK", pack);
    }
    for (const VoxModel& model : file.models) {
        std::vector<std::uint8_t> size;
        PutInt32(size, model.sizeX);
        PutInt32(size, model.sizeY);
        PutInt32(size, model.sizeZ);
        PutChunk(children, "SIZE", size);
        std::vector<std::uint8_t> voxels;
        PutInt32(voxels, static_cast<std::int32_t>(model.voxels.size()));
        for (const Voxel& v : model.voxels) {
            voxels.insert(voxels.end(), {v.x, v.y, v.z, v.colorIndex});
        }
        PutChunk(children, "XYZI", voxels);
    }
    std::vector<std::uint8_t> palette;
    for (const VoxRgba& c : file.palette) {
        palette.insert(palette.end(), {c.r, c.g, c.b, c.a});
    }
    // Written whatever hasPalette says, so a file that is written and read back has hasPalette
    // set.
    PutChunk(children, "RGBA", palette);

    std::vector<std::uint8_t> out{'V', 'O', 'X', ' '};
    PutInt32(out, file.version);
    // For one model with one voxel the children take 24 (SIZE) + 20 (XYZI) + 1036 (RGBA) = 1080
    // bytes, headers included.
    PutChunk(out, "MAIN", {}, children.size());
    out.insert(out.end(), children.begin(), children.end());
    return out;
}

} // namespace engine
