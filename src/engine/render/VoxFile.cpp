/*
 * Turns the bytes of a chunked voxel file into a VoxFile and back. ReadVoxFile checks the start of
 * the data and the MAIN chunk, then ReadChildren goes through MAIN's children once in file order,
 * gathering models, palette and scene nodes. SceneWalk runs after the last chunk, because nodes
 * may name nodes and models that come later in the file. Malformed input ends the read with a
 * VoxFormatError. WriteVoxFile builds the children first, since MAIN's header has to state their
 * size.
 */
#include "engine/render/VoxFile.h"

#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {
namespace {

// Four bytes of id, then the content's size and the children's size, four bytes each.
constexpr std::size_t ChunkHeaderSize = 12;
constexpr std::size_t PaletteBytes = 256 * 4;

// The id also ends up in error messages, so bytes that are not printable ASCII become '?'. None of
// the ids compared below contains one, so the replacement cannot produce a false match.
std::string IdText(std::span<const std::uint8_t> id) {
    std::string text;
    for (std::uint8_t c : id) {
        text += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return text;
}

// Lowest byte first: 0x96 0 0 0 gives 150. The caller must have checked that four bytes are there.
// Each byte is widened to unsigned before the shift, as a top byte of 0x80 or more would otherwise
// be shifted into an int's sign bit.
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
    // Where the next sibling starts. This lies at least a header's length past the chunk's own
    // start, even when both sizes are 0.
    std::size_t End() const { return content + contentSize + childrenSize; }
};

// Needs at <= end, or the unsigned difference below would wrap to a huge value.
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
    // The signs are tested before the casts, which would turn -1 into a huge size. The children
    // are held against what the content leaves instead of adding the two sizes: with 20 bytes of
    // room and 12 of content, 9 of children fail because 9 > 8.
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

// A minimum, not an exact size: extra bytes at the end of the content are accepted and ignored.
void RequireContent(const Chunk& chunk, std::size_t size) {
    if (chunk.contentSize < size) {
        throw VoxFormatError(fmt::format("chunk {0} at byte {1} holds {2} bytes, fewer than the {3} it needs",
                                         chunk.id, chunk.content - ChunkHeaderSize, chunk.contentSize, size));
    }
}

// With at most 256 cells along an axis, every coordinate from 0 to 255 fits the single byte a
// Voxel gives it.
int ReadAxis(std::span<const std::uint8_t> bytes, std::size_t at, char axis) {
    const std::int32_t size = ReadInt32(bytes, at);
    if (size < 1 || size > VoxFile::MaxSize) {
        throw VoxFormatError(
            fmt::format("model size {0} = {1} is not between 1 and {2}", axis, size, VoxFile::MaxSize));
    }
    return size;
}

// The model comes back without voxels; ReadChildren holds it until ReadVoxels fills it.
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
    // Dividing the bytes avoids multiplying an unchecked count. A content of 20 bytes has room for
    // (20 - 4) / 4 = 4 voxels, so a count of 5 is refused. The reserve below is thereby bounded by
    // the size of the file.
    if (count < 0 || static_cast<std::size_t>(count) > (chunk.contentSize - 4) / 4) {
        throw VoxFormatError(fmt::format("XYZI claims {0} voxels but holds bytes for {1}", count,
                                         (chunk.contentSize - 4) / 4));
    }
    model.voxels.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t at = chunk.content + 4 + i * 4;
        const Voxel voxel{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
        // Coordinates are unsigned, so the upper bounds suffice. VoxelGrid in the mesher writes
        // cells by these coordinates without a check of its own and relies on this one.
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

// Overwrites the default palette set by ReadVoxFile; if there are several RGBA chunks, the last
// one counts. The entries keep their stored order, which ColorOf allows for.
void ReadPalette(std::span<const std::uint8_t> bytes, const Chunk& chunk, VoxFile& file) {
    RequireContent(chunk, PaletteBytes);
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = chunk.content + i * 4;
        file.palette[i] = {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
    file.hasPalette = true;
}

// The scene graph's chunks hold strings and dictionaries of strings; this reads them in order
// within one chunk's content, every length checked against what is left.
class ContentReader {
public:
    // Reading stops at the end of the content, before any children. The chunk is held by reference
    // and must outlive the reader.
    ContentReader(std::span<const std::uint8_t> bytes, const Chunk& chunk)
        : _bytes(bytes), _chunk(chunk), _at(chunk.content), _end(chunk.content + chunk.contentSize) {}

    std::int32_t Int() {
        Need(4);
        const std::int32_t value = ReadInt32(_bytes, _at);
        _at += 4;
        return value;
    }
    // A count of entries of at least `entryBytes` each, which must fit in what is left.
    std::size_t Count(std::size_t entryBytes) {
        const std::int32_t count = Int();
        // The position is already past the count here, so the division sees just the entries'
        // bytes. With 24 bytes left and entries of at least 8, a count of 4 is refused before a
        // caller loops over it.
        if (count < 0 || static_cast<std::size_t>(count) > (_end - _at) / entryBytes) {
            throw Error(fmt::format("claims {0} entries", count));
        }
        return static_cast<std::size_t>(count);
    }
    // A length and then that many bytes, with no terminator. Length 0 gives an empty string.
    std::string String() {
        const std::size_t size = Count(1);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), size);
        _at += size;
        return text;
    }
    std::map<std::string, std::string> Dictionary() {
        std::map<std::string, std::string> entries;
        // An entry takes at least 8 bytes: the two length fields of a key and a value that are
        // both empty.
        for (std::size_t i = Count(8); i > 0; --i) {
            // The key needs its own statement. The right side of an assignment is evaluated first,
            // so entries[String()] = String() would take the key's bytes as the value. When a key
            // repeats, its last value stays.
            std::string key = String();
            entries[std::move(key)] = String();
        }
        return entries;
    }
    // Returned rather than thrown, so that the throw stands at the call. The byte named is the
    // start of the chunk's header, not the place reached within it.
    VoxFormatError Error(const std::string& what) const {
        return VoxFormatError(
            fmt::format("chunk {0} at byte {1} {2}", _chunk.id, _chunk.content - ChunkHeaderSize, what));
    }

private:
    void Need(std::size_t size) const {
        // The position does not pass the end, as every advance is checked first, so this
        // difference cannot wrap.
        if (_end - _at < size) {
            throw Error("ends in the middle of a value");
        }
    }

    std::span<const std::uint8_t> _bytes;
    const Chunk& _chunk;
    std::size_t _at;
    std::size_t _end;
};

// A missing key counts as off, and so does any value other than exactly "1".
bool IsOn(const std::map<std::string, std::string>& attributes, const char* key) {
    const auto it = attributes.find(key);
    return it != attributes.end() && it->second == "1";
}

// The scene graph's nodes as read, before they are walked from the root.
struct SceneNode {
    enum class Kind { Transform, Group, Shape } kind = Kind::Transform;
    bool hidden = false;
    // Read for transforms alone; groups and shapes keep -1, and the walk does not look at it for
    // them.
    std::int32_t layer = -1;
    std::array<std::array<int, 3>, 3> rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<int, 3> translation{};
    std::vector<std::int32_t> children; // node ids; model ids for a shape
};

// Nodes refer to each other by id and hidden layers are looked up during the walk, so the chunks
// may come in any order.
struct SceneGraph {
    std::map<std::int32_t, SceneNode> nodes;
    std::set<std::int32_t> hiddenLayers;
};

// "_r" packs a signed permutation into a byte: bits 0-1 and 2-3 give the column of the non-zero
// entry of the first and second rows, bits 4, 5 and 6 the signs of the three rows.
std::array<std::array<int, 3>, 3> Rotation(const ContentReader& reader, const std::string& text) {
    int packed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // If the text is no number, packed is still 0 and these lines are harmless; the test below
    // then rejects it. Equal columns are rejected too, as two rows would share an axis.
    const int first = packed & 3, second = (packed >> 2) & 3;
    if (ec != std::errc() || end != text.data() + text.size() || packed < 0 || packed > 127 || first > 2 ||
        second > 2 || first == second) {
        throw reader.Error(fmt::format("has a rotation \"{0}\" that is not a turn of the axes", text));
    }
    std::array<std::array<int, 3>, 3> rows{};
    // The three columns are 0, 1 and 2 in some order and add up to 3, which gives the third. For
    // 40 (binary 0101000) the columns are 0, 2 and 1 and the second row is negative: rows (1, 0,
    // 0), (0, 0, -1), (0, 1, 0).
    const std::array<int, 3> columns{first, second, 3 - first - second};
    for (std::size_t row = 0; row < 3; ++row) {
        rows[row][static_cast<std::size_t>(columns[row])] = (packed >> (4 + row)) & 1 ? -1 : 1;
    }
    return rows;
}

std::array<int, 3> Translation(const ContentReader& reader, std::string_view text) {
    std::array<int, 3> t{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int& value : t) {
        // from_chars does not skip spaces itself.
        while (at < end && *at == ' ') {
            ++at;
        }
        const auto result = std::from_chars(at, end, value);
        // The bound keeps the walk's sums within an int: even 65 nested transforms add up to no
        // more than 65 million along an axis. A fraction such as "1.5 2 3" fails at the second
        // number, where ".5" is left.
        if (result.ec != std::errc() || value < -1000000 || value > 1000000) {
            throw reader.Error(
                fmt::format("has a translation \"{0}\" that is not three whole numbers", text));
        }
        at = result.ptr;
    }
    return t;
}

// Expects one of the four ids that ReadChildren passes on; whatever is not LAYR, nTRN or nGRP is
// read as a shape. The fields must be read in file order, including those whose values are
// dropped.
void ReadSceneChunk(std::span<const std::uint8_t> bytes, const Chunk& chunk, SceneGraph& scene) {
    ContentReader reader(bytes, chunk);
    if (chunk.id == "LAYR") {
        const std::int32_t id = reader.Int();
        if (IsOn(reader.Dictionary(), "_hidden")) {
            scene.hiddenLayers.insert(id);
        }
        return;
    }
    const std::int32_t id = reader.Int();
    SceneNode node;
    node.hidden = IsOn(reader.Dictionary(), "_hidden");
    if (chunk.id == "nTRN") {
        node.kind = SceneNode::Kind::Transform;
        // A transform gets exactly one child, which lets Visit take front() without a check.
        node.children.push_back(reader.Int());
        reader.Int(); // reserved
        node.layer = reader.Int();
        // Animated transforms have several frames; the first is the one at rest.
        if (reader.Count(4) > 0) {
            const auto frame = reader.Dictionary();
            if (const auto r = frame.find("_r"); r != frame.end()) {
                node.rotation = Rotation(reader, r->second);
            }
            if (const auto t = frame.find("_t"); t != frame.end()) {
                node.translation = Translation(reader, t->second);
            }
        }
    } else if (chunk.id == "nGRP") {
        node.kind = SceneNode::Kind::Group;
        for (std::size_t i = reader.Count(4); i > 0; --i) {
            node.children.push_back(reader.Int());
        }
    } else {
        node.kind = SceneNode::Kind::Shape;
        // A shape may name one model per animation frame; the first is the one at rest.
        if (reader.Count(8) > 0) {
            // The count above asked for 8 bytes per entry: a model id and at least the count of
            // its dictionary. The rest of the content stays unread, as ReadChildren moves on by
            // the chunk's sizes.
            node.children.push_back(reader.Int());
        }
    }
    // emplace keeps the first node when an id repeats and reports it, so the file is refused
    // instead of one node quietly winning.
    if (!scene.nodes.emplace(id, std::move(node)).second) {
        throw reader.Error(fmt::format("names node {0} a second time", id));
    }
}

using Matrix = std::array<std::array<int, 3>, 3>;

// The result applies b first and then a. A product of signed permutations is again one, so entries
// stay -1, 0 or 1 at any depth.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            for (std::size_t k = 0; k < 3; ++k) {
                m[i][j] += a[i][k] * b[k][j];
            }
        }
    }
    return m;
}

std::array<int, 3> Apply(const Matrix& m, const std::array<int, 3>& v) {
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    }
    return out;
}

// Walks the graph from its root (node 0), composing the transforms on the way down; a node
// reached twice on one path, or one that is named but missing, makes the file malformed.
class SceneWalk {
public:
    // The file's models must be complete by now, since shapes are checked against their number.
    SceneWalk(const SceneGraph& scene, VoxFile& file) : _scene(scene), _file(file) {}

    // Rotation and translation are those gathered from all nodes above this one.
    void Visit(std::int32_t id, const Matrix& rotation, const std::array<int, 3>& translation, int depth) {
        const auto it = _scene.nodes.find(id);
        if (it == _scene.nodes.end()) {
            throw VoxFormatError(fmt::format("the scene names node {0}, which the file does not hold", id));
        }
        // The depth limit ends loops and bounds the recursion. The visit limit covers sharing: 30
        // groups that each name the next one twice stay within the depth but open about a billion
        // paths.
        if (depth > MaxDepth || ++_visits > MaxVisits) {
            throw VoxFormatError("the scene's nodes are nested too deep, shared too often, or in a loop");
        }
        const SceneNode& node = it->second;
        // Returning here hides everything below the node as well.
        if (node.hidden ||
            (node.kind == SceneNode::Kind::Transform && _scene.hiddenLayers.count(node.layer))) {
            return;
        }
        switch (node.kind) {
        case SceneNode::Kind::Transform: {
            // The node's own shift is given in its parent's axes, so it is turned before it is
            // added. Under a parent that turns x into y and sits at (10, 0, 0), a shift of (2, 0,
            // 0) becomes (0, 2, 0) and the node lands at (10, 2, 0).
            const std::array<int, 3> moved = Apply(rotation, node.translation);
            const std::array<int, 3> t{translation[0] + moved[0], translation[1] + moved[1],
                                       translation[2] + moved[2]};
            Visit(node.children.front(), Multiply(rotation, node.rotation), t, depth + 1);
            break;
        }
        case SceneNode::Kind::Group:
            for (std::int32_t child : node.children) {
                Visit(child, rotation, translation, depth + 1);
            }
            break;
        case SceneNode::Kind::Shape:
            for (std::int32_t model : node.children) {
                // MeshVoxFile indexes the models with this number unchecked, so it has to be valid
                // here.
                if (model < 0 || static_cast<std::size_t>(model) >= _file.models.size()) {
                    throw VoxFormatError(fmt::format("the scene shows model {0}, but the file holds {1}",
                                                     model, _file.models.size()));
                }
                if (_file.instances.size() == MaxInstances) {
                    throw VoxFormatError(fmt::format("the scene places more than {0} models", MaxInstances));
                }
                _file.instances.push_back({static_cast<std::size_t>(model), rotation, translation});
            }
            break;
        }
    }

private:
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t MaxInstances = 4096;
    static constexpr std::size_t MaxVisits = 1 << 16;
    const SceneGraph& _scene;
    // Counts over the whole walk, not per path.
    std::size_t _visits = 0;
    VoxFile& _file;
};

// Reads MAIN's children in order: a SIZE opens a model that the next XYZI fills.
void ReadChildren(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end, VoxFile& file) {
    // Holds the model whose SIZE has been read while its XYZI is still to come.
    std::optional<VoxModel> pending;
    std::optional<std::int32_t> packedCount;
    SceneGraph scene;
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
            // Moving out of an optional leaves it engaged, so without the reset the next SIZE
            // would be refused.
            pending.reset();
        } else if (chunk.id == "RGBA") {
            ReadPalette(bytes, chunk, file);
        } else if (chunk.id == "PACK") {
            RequireContent(chunk, 4);
            packedCount = ReadInt32(bytes, chunk.content);
        } else if (chunk.id == "nTRN" || chunk.id == "nGRP" || chunk.id == "nSHP" || chunk.id == "LAYR") {
            ReadSceneChunk(bytes, chunk, scene);
        }
        // Chunks with other ids are skipped here, as are any children of the known ones. ReadChunk
        // keeps this at or below the end, and it lies past the header, so the loop moves on and
        // stops.
        at = chunk.End();
    }
    if (pending) {
        throw VoxFormatError("the last SIZE has no XYZI");
    }
    if (file.models.empty()) {
        throw VoxFormatError("the file holds no model");
    }
    // Compared after the loop, so a PACK may stand anywhere among the children.
    if (packedCount && *packedCount != static_cast<std::int32_t>(file.models.size())) {
        throw VoxFormatError(fmt::format("PACK announces {0} models but the file holds {1}", *packedCount,
                                         file.models.size()));
    }
    if (!scene.nodes.empty()) {
        // Set even if every node turns out hidden. The instances are then empty and MeshVoxFile
        // shows nothing, rather than falling back to the first model.
        file.hasScene = true;
        SceneWalk(scene, file).Visit(0, Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, 0);
    }
}

// The reverse of ReadInt32, lowest byte first.
void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(u >> shift));
    }
}

// The id must have at least four characters, of which four are written. The children's size is
// just stated in the header; the caller has to append exactly that many bytes afterwards.
void PutChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& content,
              std::size_t childrenSize = 0) {
    out.insert(out.end(), id, id + 4);
    PutInt32(out, static_cast<std::int32_t>(content.size()));
    PutInt32(out, static_cast<std::int32_t>(childrenSize));
    out.insert(out.end(), content.begin(), content.end());
}

} // namespace

// Built once, on the first call, and shared from then on.
const std::array<VoxRgba, 256>& DefaultVoxPalette() {
    static const std::array<VoxRgba, 256> palette = [] {
        // Indexed by colour index; entry 0 (empty) stays all zero.
        std::array<VoxRgba, 256> byIndex{};
        byIndex[0] = {0, 0, 0, 0};
        constexpr std::array<std::uint8_t, 6> cube{255, 204, 153, 102, 51, 0};
        // A cube of six steps per channel with blue changing fastest: i = 37 gives (204, 255, 204)
        // at index 38. It stops at 215 because the 216th colour would be black.
        for (std::size_t i = 0; i < 215; ++i) {
            byIndex[i + 1] = {cube[i / 36], cube[i / 6 % 6], cube[i % 6], 255};
        }
        // Four ramps of ten fill indices 216 to 255: red, green, blue and grey.
        constexpr std::array<std::uint8_t, 10> ramp{238, 221, 187, 170, 136, 119, 85, 68, 34, 17};
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            const std::uint8_t v = ramp[i];
            byIndex[216 + i] = {v, 0, 0, 255};
            byIndex[226 + i] = {0, v, 0, 255};
            byIndex[236 + i] = {0, 0, v, 255};
            byIndex[246 + i] = {v, v, v, 255};
        }
        // As an RGBA chunk stores it: entry i is the colour of index i + 1.
        std::array<VoxRgba, 256> stored{};
        for (std::size_t i = 0; i < 256; ++i) {
            // Index 1 moves to entry 0, and the empty index 0 wraps round to entry 255.
            stored[i] = byIndex[(i + 1) % 256];
        }
        return stored;
    }();
    return palette;
}

VoxFile ReadVoxFile(std::span<const std::uint8_t> bytes) {
    // Four bytes of signature and four of version; the size is tested first so that the comparison
    // has bytes to read.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "VOX ", 4) != 0) {
        throw VoxFormatError("not a MagicaVoxel file (it does not start with \"VOX \")");
    }
    VoxFile file;
    // Set before the chunks are read, so that it remains when no RGBA chunk replaces it.
    file.palette = DefaultVoxPalette();
    file.version = ReadInt32(bytes, 4);
    const Chunk main = ReadChunk(bytes, 8, bytes.size());
    if (main.id != "MAIN") {
        throw VoxFormatError(fmt::format("the first chunk is {0}, not MAIN", main.id));
    }
    // MAIN's own content is skipped, and bytes after its last child are ignored.
    ReadChildren(bytes, main.content + main.contentSize, main.End(), file);
    return file;
}

// Sizes, coordinates and indices are written as they are, so the model must already keep the rules
// that ReadVoxFile enforces for the result to be readable. Scene placements are not written:
// reading the bytes back gives hasScene false.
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
    PutChunk(children, "RGBA", palette);

    std::vector<std::uint8_t> out{'V', 'O', 'X', ' '};
    PutInt32(out, file.version);
    // MAIN has no content of its own; its header states the length of the children appended next.
    PutChunk(out, "MAIN", {}, children.size());
    out.insert(out.end(), children.begin(), children.end());
    return out;
}

} // namespace engine
