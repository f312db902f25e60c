/*
 * Pins down the byte layout of records, from single numbers through texts with a size in front to
 * whole lists and maps. Reads and writes take an offset and return the number of bytes used, which
 * the caller adds to reach the next value. Access outside the buffer throws an error that carries
 * the position. The record writer and reader must go through the same fields in the same order,
 * because the bytes hold no names to find a field by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "records/ByteConverter.h"
#include "records/RecordIO.h"
#include "records/SerializationExtensions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Uses the overload that appends to a vector; as the vector starts empty, the result is exactly
// the bytes of this one value.
template <typename T> Bytes Written(T value) {
    Bytes stream;
    ByteConverter::ToByteArray(value, stream);
    return stream;
}

// The order is mixed: integers put their highest byte first, floating-point numbers their lowest.
// The float 1.0 is 0x3F800000 and is stored as 00 00 80 3F, while the integer 1 ends in 01.
TEST(ByteConverterTest, WireTypesHaveTheirByteOrder) {
    EXPECT_EQ(Written(std::int32_t{1}), (Bytes{0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Written(1.0f), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(Written(std::int16_t{-2}), (Bytes{0xFF, 0xFE}));
    // The parentheses matter: they make eight bytes of 0xFF, where braces would make a list of the
    // two values 8 and 0xFF.
    EXPECT_EQ(Written(std::int64_t{-1}), (Bytes(8, 0xFF)));
    EXPECT_EQ(Written(1.0), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(Written(true), (Bytes{1}));
    EXPECT_EQ(Written(std::uint8_t{0xAB}), (Bytes{0xAB}));
}

TEST(ByteConverterTest, ValuesReadBackAtAnOffset) {
    Bytes buffer(32, 0);
    // Starting at 3 rather than 0 exposes code that ignores the offset or expects aligned values.
    int p = 3;
    p += ByteConverter::ToByteArray(std::int32_t{-123456}, buffer, p);
    p += ByteConverter::ToByteArray(std::int64_t{1} << 40, buffer, p);
    p += ByteConverter::ToByteArray(-0.25f, buffer, p);
    p += ByteConverter::ToByteArray(std::nan(""), buffer, p);
    EXPECT_EQ(p, 3 + 4 + 8 + 4 + 8);

    std::int32_t i = 0;
    std::int64_t l = 0;
    float f = 0;
    double d = 0;
    int q = 3;
    q += ByteConverter::FromByteArray(buffer, q, i);
    q += ByteConverter::FromByteArray(buffer, q, l);
    q += ByteConverter::FromByteArray(buffer, q, f);
    q += ByteConverter::FromByteArray(buffer, q, d);
    EXPECT_EQ(q, p);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(l, std::int64_t{1} << 40);
    EXPECT_EQ(f, -0.25f);
    // NaN is unequal even to itself, so a plain comparison could not check this value.
    EXPECT_TRUE(std::isnan(d));
}

TEST(ByteConverterTest, BooleanIsTrueOnlyForOne) {
    for (auto [byte, expected] :
         std::vector<std::pair<std::uint8_t, bool>>{{0, false}, {1, true}, {2, false}, {255, false}}) {
        Bytes buffer{byte};
        // Starting from the opposite of what is expected makes a read that leaves the variable
        // untouched fail.
        bool value = !expected;
        EXPECT_EQ(ByteConverter::FromByteArray(buffer, 0, value), 1);
        EXPECT_EQ(value, expected) << int(byte);
    }
}

TEST(ByteConverterTest, TextsCountBytesAndNonPositiveCountsReadEmpty) {
    Bytes accent;
    // One accented letter takes two bytes in UTF-8, and the size in front counts bytes, so it is 2
    // and not 1.
    ByteConverter::ToByteArrayWithSize("\xC3\xA9", accent);
    EXPECT_EQ(accent, (Bytes{0, 0, 0, 2, 0xC3, 0xA9}));

    Bytes empty;
    ByteConverter::ToByteArrayWithSize("", empty);
    EXPECT_EQ(empty, (Bytes{0, 0, 0, 0}));

    Bytes negative{0xFF, 0xFF, 0xFF, 0xFB, 'x', 'y'}; // -5
    std::string text = "old";
    // A negative size uses up its own four bytes and nothing more: x and y stay unread, and the
    // old text is replaced by an empty one.
    EXPECT_EQ(ByteConverter::FromByteArrayWithSize(negative, 0, text), 4);
    EXPECT_EQ(text, "");

    std::string back;
    EXPECT_EQ(ByteConverter::FromByteArrayWithSize(accent, 0, back), 6);
    EXPECT_EQ(back, "\xC3\xA9");
    EXPECT_EQ(ByteConverter::GetByteCount("\xC3\xA9"), 2);
}

TEST(ByteConverterTest, IdentifierUsesThePlatformByteOrder) {
    Guid id;
    for (std::size_t i = 0; i < 16; ++i) {
        id.bytes[i] = static_cast<std::uint8_t>(i);
    }
    Bytes out = Written(id);
    // The first four bytes are reversed, the next two pairs are each swapped, and the last eight
    // keep their order.
    EXPECT_EQ(out, (Bytes{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    Guid back;
    ByteConverter::FromByteArray(out, 0, back);
    EXPECT_EQ(back, id);
}

TEST(ByteConverterTest, AccessPastTheBufferFailsWithOffsetAndSize) {
    Bytes buffer(6, 0);
    try {
        // Four bytes from offset 4 would end at 8, two past the end of this buffer of 6.
        ByteConverter::ToByteArray(std::int32_t{5}, buffer, 4);
        FAIL() << "expected an overrun";
    } catch (const BufferOverrunError& e) {
        EXPECT_EQ(e.Offset(), 4u);
        EXPECT_EQ(e.Needed(), 4u);
        EXPECT_NE(std::string(e.what()).find("offset 4"), std::string::npos);
    }
    std::string text;
    // The size claims 50 bytes where one follows, so it has to be checked against the buffer
    // before the text is read.
    Bytes lying{0, 0, 0, 50, 'a'};
    EXPECT_THROW(ByteConverter::FromByteArrayWithSize(lying, 0, text), BufferOverrunError);
    Vec3 v;
    EXPECT_THROW(SerializationExtensions::Deserialize(buffer, 0, v), BufferOverrunError);
    std::int32_t i;
    // A negative offset must be refused as well, not turned into a position before the buffer.
    EXPECT_THROW(ByteConverter::FromByteArray(buffer, -1, i), BufferOverrunError);
}

struct Item {
    std::int32_t value = 0;
    // One list of fields serves both directions: Io is the writer or the reader, and Self can be
    // const when the item is just being written.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Value", self.value);
    }
};
using Entries = std::vector<std::pair<int, Item>>;

TEST(RecordIOTest, ListsAndMapsRoundTripAndAHugeCountFailsBeforeAllocating) {
    Bytes buffer(64, 0);
    std::vector<Item> items{{1}, {2}, {3}};
    Entries entries{{7, {1}}, {9, {2}}};
    RecordWriter writer(buffer, 0);
    writer.Field("V", Vec3{1, 2, 3});
    // The filter drops the item with value 2, so the count in front must be 2 and not the size of
    // the vector.
    writer.List("Items", items, 4, [](const Item& item) { return item.value != 2; });
    writer.Map("Stocks", entries, {"Id", "Item"}, 4);
    // The vector takes 12 bytes, the list a count and two items (12), the map a count and two
    // pairs of key and value (20), which makes 44.
    EXPECT_EQ(writer.Count(), 12 + 4 + 2 * 4 + 4 + 2 * 8);
    // Only the kept items, counted as such; then per entry its key and its value.
    EXPECT_EQ(Bytes(buffer.begin() + 12, buffer.begin() + 40),
              (Bytes{0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 9}));

    // The item already present must be replaced, not added to: the size is checked to be 2 after
    // reading.
    std::vector<Item> back{{5}};
    Entries backEntries;
    Vec3 v;
    RecordReader reader(buffer, 0);
    reader.Field("V", v);
    reader.List("Items", back, 4);
    reader.Map("Stocks", backEntries, {"Id", "Item"}, 4);
    EXPECT_EQ(reader.Count(), writer.Count());
    EXPECT_EQ(v, (Vec3{1, 2, 3}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].value, 3);
    ASSERT_EQ(backEntries.size(), 2u);
    EXPECT_EQ(backEntries[1].first, 9);
    EXPECT_EQ(backEntries[1].second.value, 2);

    // The count is 2147483647 with four bytes behind it. Reserving room for it first would ask for
    // gigabytes, so the count is checked against the buffer.
    Bytes huge{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    RecordReader hugeReader(huge, 0);
    try {
        hugeReader.List("Items", back, 4);
        FAIL() << "expected an overrun";
    } catch (const BufferOverrunError& e) {
        EXPECT_EQ(e.Offset(), 0u);
        EXPECT_NE(std::string(e.what()).find("8 available"), std::string::npos) << e.what();
    }
    // The failed read leaves the two items of the earlier one in place.
    EXPECT_EQ(back.size(), 2u);
}

// The game never writes a negative count or a key twice: either means the bytes are not the
// record, in a list as in a map, and the collection keeps what it held.
TEST(RecordIOTest, NegativeCountsAndRepeatedKeysFailTheRead) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool map;
        const char* message;
    };
    // In the last case the count fills bytes 0 to 3 and the first pair 4 to 11, so the second key
    // 7 stands at offset 12, the place the message names.
    const Case cases[] = {
        {"negative list count", {0xFF, 0xFF, 0xFF, 0xFF}, false, "Negative count -1 of Items at offset 0"},
        {"negative map count", {0xFF, 0xFF, 0xFF, 0xFE}, true, "Negative count -2 of Stocks at offset 0"},
        {"repeated key",
         {0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 2},
         true,
         "Id 7 is stored twice at offset 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> items{{5}};
        Entries entries{{1, {5}}};
        RecordReader reader(c.bytes, 0);
        std::string error;
        try {
            if (c.map) {
                reader.Map("Stocks", entries, {"Id", "Item"}, 4);
            } else {
                reader.List("Items", items, 4);
            }
        } catch (const GameError& e) {
            error = e.what();
        }
        // If nothing was thrown the text is still empty, so a read that wrongly succeeds fails
        // here too.
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(items.size(), 1u);
        EXPECT_EQ(entries.size(), 1u);
    }
}

} // namespace
