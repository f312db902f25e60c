/*
 * Builds voxel files byte by byte in memory and checks what ReadVoxFile makes of them, and that
 * WriteVoxFile round-trips. Small helpers nest: PutInt and Ints write numbers, Chunk wraps content
 * and children with their sizes, and File puts the header and MAIN around the result. Sizes and
 * counts can be given apart from the bytes they describe, which is how the refusal tests make
 * files that lie. Those tests expect a VoxFormatError, and where they look at its text they
 * compare only a fragment of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/VoxFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::ReadVoxFile;
using engine::VoxFile;
using engine::VoxFormatError;

// Writes four bytes, lowest first, whatever the machine's own byte order: 1000 becomes 232, 3, 0,
// 0. The value goes through an unsigned type before the shift, so a negative one keeps its bit
// pattern and -1 becomes four bytes of 255.
void PutInt(Bytes& out, std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    }
}

// A chunk as the format lays it out; the sizes can be overridden to lie.
Bytes Chunk(const std::string& id, const Bytes& content, const Bytes& children = {},
            std::optional<std::int32_t> contentSize = {}, std::optional<std::int32_t> childrenSize = {}) {
    // The id is copied as it stands, neither padded nor cut, so it has to be four characters long
    // or the sizes after it land in the wrong place.
    Bytes out(id.begin(), id.end());
    // An override changes only the number written here; the bytes appended below stay the same, so
    // the header and the data disagree.
    PutInt(out, contentSize.value_or(static_cast<std::int32_t>(content.size())));
    PutInt(out, childrenSize.value_or(static_cast<std::int32_t>(children.size())));
    out.insert(out.end(), content.begin(), content.end());
    out.insert(out.end(), children.begin(), children.end());
    return out;
}

Bytes Ints(std::initializer_list<std::int32_t> values) {
    Bytes out;
    for (std::int32_t v : values) {
        PutInt(out, v);
    }
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Bytes Size(std::int32_t x, std::int32_t y, std::int32_t z) {
    return Chunk("SIZE", Ints({x, y, z}));
}

// The count is passed apart from the cells, four bytes each (x, y, z, colour index), and is never
// checked against them, so that a test can claim 1000 voxels and supply one.
Bytes Voxels(std::int32_t count, const Bytes& cells) {
    return Chunk("XYZI", Join({Ints({count}), cells}));
}

// Red equals the entry's position from 0 to 255, so a colour read back tells which entry it came
// from. The content comes to 256 * 4 = 1024 bytes.
Bytes Palette() {
    Bytes rgba;
    for (int i = 0; i < 256; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i), 10, 20, 255});
    }
    return Chunk("RGBA", rgba);
}

// The first 8 bytes are the signature and the version, and MAIN's 12-byte header follows. MAIN has
// no content of its own: everything else sits among its children, whose claimed size
// mainChildrenSize can replace.
Bytes File(const Bytes& children, std::optional<std::int32_t> mainChildrenSize = {}) {
    return Join({Bytes{'V', 'O', 'X', ' '}, Ints({150}), Chunk("MAIN", {}, children, 0, mainChildrenSize)});
}

// A 2 x 3 x 4 model with two voxels.
Bytes ValidChildren() {
    // The second voxel, (1, 2, 3) with colour 7, sits in the far corner of the model: the largest
    // position the size allows on each axis.
    return Join({Size(2, 3, 4), Voxels(2, {0, 0, 0, 1, 1, 2, 3, 7}), Palette()});
}

TEST(VoxFile, ReadsModelsPaletteAndSkipsChunksItDoesNotKnow) {
    // It stands before the model and has both content and a child chunk, so the reader has to get
    // past both to find the SIZE that follows.
    const Bytes unknown = Chunk("rOBJ", Ints({1, 2}), Chunk("NOTE", Ints({3})));
    const VoxFile file = ReadVoxFile(File(Join({unknown, ValidChildren()})));
    ASSERT_EQ(file.models.size(), 1u);
    const engine::VoxModel& model = file.models[0];
    EXPECT_EQ(model.sizeX, 2);
    EXPECT_EQ(model.sizeY, 3);
    EXPECT_EQ(model.sizeZ, 4);
    ASSERT_EQ(model.voxels.size(), 2u);
    EXPECT_EQ(model.voxels[1], (engine::Voxel{1, 2, 3, 7}));
    EXPECT_TRUE(file.hasPalette);
    // Index i is the palette chunk's entry i - 1.
    EXPECT_EQ(file.ColorOf(7), (engine::VoxRgba{6, 10, 20, 255}));
}

TEST(VoxFile, WithoutAPaletteTheFormatsDefaultPaletteApplies) {
    const VoxFile file = ReadVoxFile(File(Join({Size(1, 1, 1), Voxels(1, {0, 0, 0, 9})})));
    EXPECT_FALSE(file.hasPalette);
    EXPECT_EQ(file.palette, engine::DefaultVoxPalette());
    // Samples from the colour cube, 1 to 215, and from the ramps after it. In the cube blue
    // changes fastest, then green, then red, in steps of 51: for index 43, 42 = 1 * 36 + 1 * 6 +
    // 0, so red and green are one step down and blue is still full, (204, 204, 255).
    const std::pair<int, engine::VoxRgba> entries[] = {
        {1, {255, 255, 255, 255}},   {2, {255, 255, 204, 255}}, {7, {255, 204, 255, 255}},
        {43, {204, 204, 255, 255}},  {215, {0, 0, 51, 255}},    {216, {238, 0, 0, 255}},
        {225, {17, 0, 0, 255}},      {226, {0, 238, 0, 255}},   {245, {0, 0, 17, 255}},
        {246, {238, 238, 238, 255}}, {255, {17, 17, 17, 255}},
    };
    for (const auto& [index, colour] : entries) {
        EXPECT_EQ(file.ColorOf(static_cast<std::uint8_t>(index)), colour) << "index " << index;
    }
    // The table's bytes hash, as the format's description gives them, to cc9800ab…; a weaker
    // check here: every cube cell but black, once.
    std::vector<engine::VoxRgba> seen;
    // Six levels for each of three channels make 216 cells; without black, 215 are left.
    for (int index = 1; index <= 215; ++index) {
        seen.push_back(file.ColorOf(static_cast<std::uint8_t>(index)));
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), engine::VoxRgba{0, 0, 0, 255}), 0);
    // adjacent_find compares neighbours only, so equal colours have to be brought together first.
    std::sort(seen.begin(), seen.end(),
              [](const auto& a, const auto& b) { return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b); });
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// The length in bytes comes first and no terminator follows, so a reader must rely on the length
// alone.
Bytes String(const std::string& text) {
    return Join({Ints({static_cast<std::int32_t>(text.size())}), Bytes(text.begin(), text.end())});
}

// The number of pairs, then each key and value as a String, in the order given. An empty list
// still writes its count, four zero bytes, and the node helpers rely on that where they have no
// attributes.
Bytes Dict(std::initializer_list<std::pair<std::string, std::string>> entries) {
    Bytes out = Ints({static_cast<std::int32_t>(entries.size())});
    for (const auto& [key, value] : entries) {
        out = Join({out, String(key), String(value)});
    }
    return out;
}

// The 1 before the frame counts the frames that follow, so `frame` has to be exactly one Dict; it
// holds the placement, `_t` and `_r`. The node's own attributes, such as `_hidden`, go in the
// other dictionary, ahead of the child's id.
Bytes Transform(std::int32_t id, std::int32_t child, const Bytes& frame, std::int32_t layer = 0,
                const Bytes& attributes = Dict({})) {
    return Chunk("nTRN", Join({Ints({id}), attributes, Ints({child, -1, layer, 1}), frame}));
}

// The child count is taken from the list and so agrees with the ids written. The children are node
// ids, not model numbers.
Bytes Group(std::int32_t id, std::initializer_list<std::int32_t> children) {
    Bytes ids;
    for (std::int32_t c : children) {
        ids = Join({ids, Ints({c})});
    }
    return Chunk("nGRP",
                 Join({Ints({id}), Dict({}), Ints({static_cast<std::int32_t>(children.size())}), ids}));
}

// The node shows a single model, numbered from 0 in the order of the file's models, and an empty
// dictionary belonging to that model closes the entry.
Bytes Shape(std::int32_t id, std::int32_t model) {
    return Chunk("nSHP", Join({Ints({id}), Dict({}), Ints({1, model}), Dict({})}));
}

Bytes Layer(std::int32_t id, bool hidden) {
    return Chunk("LAYR", Join({Ints({id}), hidden ? Dict({{"_hidden", "1"}}) : Dict({}), Ints({-1})}));
}

// Three one-voxel models and a scene: the root transform moves everything up by 10, a group
// holds model 0 turned (x to y, y to -x) at (5, 0, 0), model 2 at (-5, 0, 0), and model 1 twice:
// once under a hidden node, once on a hidden layer. Model 1 is thus shown nowhere.
Bytes SceneChildren() {
    // The order of these SIZE and XYZI pairs gives the models the numbers 0, 1 and 2 that the
    // Shape nodes below refer to.
    const Bytes models = Join({Size(1, 1, 1), Voxels(1, {0, 0, 0, 1}), Size(1, 1, 1), Voxels(1, {0, 0, 0, 2}),
                               Size(3, 1, 1), Voxels(1, {2, 0, 0, 3})});
    // Row 0 takes column 1, row 1 column 0 and negative (bit 5): "_r" = 1 | 0 << 2 | 1 << 5 = 33.
    return Join({models, Transform(0, 1, Dict({{"_t", "0 0 10"}})), Group(1, {2, 4, 6, 8}),
                 Transform(2, 3, Dict({{"_t", "5 0 0"}, {"_r", "33"}})), Shape(3, 0),
                 Transform(4, 5, Dict({{"_t", "-5 0 0"}})), Shape(5, 2),
                 Transform(6, 7, Dict({}), 0, Dict({{"_hidden", "1"}})), Shape(7, 1),
                 Transform(8, 9, Dict({}), 3), Shape(9, 1), Layer(0, false), Layer(3, true)});
}

TEST(VoxFile, ReadsWhereTheScenePlacesEachModelLeavingHiddenNodesAndLayersOut) {
    const VoxFile file = ReadVoxFile(File(SceneChildren()));
    ASSERT_EQ(file.models.size(), 3u);
    EXPECT_TRUE(file.hasScene);
    // Translations add up along the path from the root: (0, 0, 10) and (5, 0, 0) put model 0 at
    // (5, 0, 10). The instances are compared in order, which is that of the group's children.
    const std::vector<engine::VoxInstance> expected = {
        {0, {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, {5, 0, 10}},
        {2, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {-5, 0, 10}},
    };
    EXPECT_EQ(file.instances, expected);
    EXPECT_FALSE(ReadVoxFile(File(ValidChildren())).hasScene);
}

TEST(VoxFile, RefusesAMalformedSceneSayingWhatIsWrong) {
    // A model that is valid by itself, so that the refusal has to come from the scene chunks added
    // after it.
    const Bytes model = Join({Size(1, 1, 1), Voxels(1, {0, 0, 0, 1})});
    struct Case {
        const char* what;
        Bytes children;
        const char* message;
    };
    // The rotation "5" is 1 | 1 << 2: rows 0 and 1 both take column 1, which no rotation can do.
    // The loop runs from transform 0 to group 1 and back to 0. The last two cases write their
    // chunk by hand, since the helpers cannot leave data out.
    const std::vector<Case> cases = {
        {"a missing node", Join({model, Transform(0, 4, Dict({}))}),
         "names node 4, which the file does not hold"},
        {"a loop", Join({model, Transform(0, 1, Dict({})), Group(1, {0})}), "in a loop"},
        {"a shape of a model not there", Join({model, Transform(0, 1, Dict({})), Shape(1, 3)}),
         "shows model 3, but the file holds 1"},
        {"a node named twice", Join({model, Transform(0, 1, Dict({})), Shape(1, 0), Shape(1, 0)}),
         "names node 1 a second time"},
        {"a rotation that is no turn", Join({model, Transform(0, 1, Dict({{"_r", "5"}})), Shape(1, 0)}),
         "rotation \"5\""},
        {"a translation of words", Join({model, Transform(0, 1, Dict({{"_t", "1 two 3"}})), Shape(1, 0)}),
         "translation \"1 two 3\""},
        {"more models than the chunk holds",
         Join({model, Chunk("nSHP", Join({Ints({1}), Dict({}), Ints({1000})}))}), "claims 1000 entries"},
        {"a dictionary cut short", Join({model, Chunk("nGRP", Ints({1}))}), "ends in the middle of a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_THROW would check the type alone; catching the error also lets the test look at
        // its message. ADD_FAILURE is reached only when nothing was thrown.
        try {
            ReadVoxFile(File(c.children));
            ADD_FAILURE() << "accepted";
        } catch (const VoxFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(VoxFile, WritesWhatItReadsAndReadsWhatItWrites) {
    VoxFile file;
    // The second voxel is in the model's far corner and has the highest colour index, 255.
    file.models.push_back({3, 1, 2, {{0, 0, 0, 1}, {2, 0, 1, 255}}});
    file.models.push_back({1, 1, 1, {{0, 0, 0, 4}}});
    // Red rises while green falls, so entries that moved or channels that changed places would
    // show up in the comparison.
    for (std::size_t i = 0; i < file.palette.size(); ++i) {
        file.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7, 255};
    }
    const Bytes written = engine::WriteVoxFile(file);
    const VoxFile read = ReadVoxFile(written);
    ASSERT_EQ(read.models.size(), 2u);
    EXPECT_EQ(read.models[0].voxels, file.models[0].voxels);
    EXPECT_EQ(read.models[1].sizeX, 1);
    EXPECT_EQ(read.palette, file.palette);
    // Comparing the bytes also covers what the checks above pass over, such as the first model's
    // size.
    EXPECT_EQ(engine::WriteVoxFile(read), written);
}

// Unlike the scene cases, `bytes` is the whole file, because some of these break the header or
// MAIN itself.
struct MalformedCase {
    const char* what;
    Bytes bytes;
    const char* message; // a part of the error's text
};

TEST(VoxFile, RefusesMalformedFilesSayingWhatIsWrong) {
    // Position (0, 0, 0) and colour 1 fit a model of any allowed size, so in the count cases only
    // the count is wrong.
    const Bytes cell = {0, 0, 0, 1};
    // Sizes are exclusive bounds: in a 2 x 2 x 2 model y = 2 is already outside. The count
    // 0x7fffffff times 4 bytes a voxel does not fit in 32 bits, so a product that wrapped round
    // could not be trusted to show the mismatch.
    const MalformedCase cases[] = {
        {"empty", {}, "does not start"},
        {"another format", Join({Bytes{'P', 'N', 'G', ' '}, Ints({150}), Chunk("MAIN", {})}),
         "does not start"},
        {"header only", Bytes{'V', 'O', 'X', ' ', 150, 0, 0, 0}, "runs past the end"},
        {"first chunk not MAIN", Join({Bytes{'V', 'O', 'X', ' '}, Ints({150}), Size(1, 1, 1)}), "not MAIN"},
        {"MAIN claims more than the file", File(ValidChildren(), 5000), "only"},
        {"negative children size", File(ValidChildren(), -4), "claims"},
        {"chunk content past MAIN", File(Join({Chunk("SIZE", Ints({1, 1, 1}), {}, 400)})), "claims 400"},
        {"size zero", File(Join({Size(0, 1, 1), Voxels(0, {})})), "size x = 0"},
        {"size past the editors'", File(Join({Size(1, 257, 1), Voxels(0, {})})), "size y = 257"},
        {"negative size", File(Join({Size(1, 1, -3), Voxels(0, {})})), "size z = -3"},
        {"short SIZE", File(Join({Chunk("SIZE", Ints({1, 1})), Voxels(0, {})})), "fewer than the 12"},
        {"voxel outside SIZE", File(Join({Size(2, 2, 2), Voxels(1, {0, 2, 0, 1})})),
         "outside the model's size"},
        {"count past the bytes", File(Join({Size(2, 2, 2), Voxels(1000, cell)})), "claims 1000 voxels"},
        {"count that overflows", File(Join({Size(2, 2, 2), Voxels(0x7fffffff, cell)})), "voxels but holds"},
        {"negative count", File(Join({Size(2, 2, 2), Voxels(-1, cell)})), "claims -1 voxels"},
        {"colour index 0", File(Join({Size(2, 2, 2), Voxels(1, {1, 1, 1, 0})})), "colour index 0"},
        {"XYZI before SIZE", File(Join({Voxels(1, cell), Size(1, 1, 1)})), "no SIZE before it"},
        {"SIZE without XYZI", File(Join({Size(1, 1, 1)})), "has no XYZI"},
        {"two SIZE in a row", File(Join({Size(1, 1, 1), Size(1, 1, 1), Voxels(1, cell)})),
         "without its XYZI"},
        {"short palette", File(Join({Size(1, 1, 1), Voxels(1, cell), Chunk("RGBA", Ints({1, 2, 3}))})),
         "1024"},
        {"no model", File(Palette()), "no model"},
        {"PACK that disagrees", File(Join({Chunk("PACK", Ints({2})), Size(1, 1, 1), Voxels(1, cell)})),
         "PACK announces 2"},
    };
    for (const MalformedCase& c : cases) {
        try {
            ReadVoxFile(c.bytes);
            ADD_FAILURE() << c.what << ": was accepted";
        } catch (const VoxFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// Every cut of a valid file is refused cleanly, never read past its end.
TEST(VoxFile, RefusesEveryTruncationOfAValidFile) {
    // Reading the whole file first shows that it is valid, so the errors below come from the cut.
    // MAIN goes on claiming its full children size, so even a cut that falls exactly between two
    // chunks must be refused.
    const Bytes whole = File(ValidChildren());
    ASSERT_NO_THROW(ReadVoxFile(whole));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // The copy holds just these bytes; a view into `whole` would let a read past the cut find
        // the real data and go unnoticed.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(ReadVoxFile(cut), VoxFormatError) << length << " bytes";
    }
}

} // namespace
