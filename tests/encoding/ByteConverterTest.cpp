#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "persistence/ByteConverter.h"
#include "persistence/RecordIO.h"
#include "persistence/SerializationExtensions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T> Bytes Written(T value) {
    Bytes stream;
    ByteConverter::ToByteArray(value, stream);
    return stream;
}

TEST(ByteConverterTest, WireTypesHaveTheirByteOrder) {
    EXPECT_EQ(Written(std::int32_t{1}), (Bytes{0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Written(1.0f), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(Written(std::int16_t{-2}), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(Written(std::int64_t{-1}), (Bytes(8, 0xFF)));
    EXPECT_EQ(Written(1.0), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(Written(true), (Bytes{1}));
    EXPECT_EQ(Written(std::uint8_t{0xAB}), (Bytes{0xAB}));
}

TEST(ByteConverterTest, ValuesReadBackAtAnOffset) {
    Bytes buffer(32, 0);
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
    EXPECT_TRUE(std::isnan(d));
}

TEST(ByteConverterTest, BooleanIsTrueOnlyForOne) {
    for (auto [byte, expected] :
         std::vector<std::pair<std::uint8_t, bool>>{{0, false}, {1, true}, {2, false}, {255, false}}) {
        Bytes buffer{byte};
        bool value = !expected;
        EXPECT_EQ(ByteConverter::FromByteArray(buffer, 0, value), 1);
        EXPECT_EQ(value, expected) << int(byte);
    }
}

TEST(ByteConverterTest, TextsCountBytesAndNonPositiveCountsReadEmpty) {
    Bytes accent;
    ByteConverter::ToByteArrayWithSize("\xC3\xA9", accent);
    EXPECT_EQ(accent, (Bytes{0, 0, 0, 2, 0xC3, 0xA9}));

    Bytes empty;
    ByteConverter::ToByteArrayWithSize("", empty);
    EXPECT_EQ(empty, (Bytes{0, 0, 0, 0}));

    Bytes negative{0xFF, 0xFF, 0xFF, 0xFB, 'x', 'y'}; // -5
    std::string text = "old";
    EXPECT_EQ(ByteConverter::FromByteArrayWithSize(negative, 0, text), 4);
    EXPECT_EQ(text, "");

    std::string back;
    EXPECT_EQ(ByteConverter::FromByteArrayWithSize(accent, 0, back), 6);
    EXPECT_EQ(back, "\xC3\xA9");
    EXPECT_EQ(ByteConverter::GetByteCount("\xC3\xA9"), 2);
}

TEST(ByteConverterTest, IdentifierUsesThePlatformByteOrder) {
    Guid id;
    for (int i = 0; i < 16; ++i) {
        id.bytes[i] = static_cast<std::uint8_t>(i);
    }
    Bytes out = Written(id);
    EXPECT_EQ(out, (Bytes{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    Guid back;
    ByteConverter::FromByteArray(out, 0, back);
    EXPECT_EQ(back, id);
}

TEST(ByteConverterTest, AccessPastTheBufferFailsWithOffsetAndSize) {
    Bytes buffer(6, 0);
    try {
        ByteConverter::ToByteArray(std::int32_t{5}, buffer, 4);
        FAIL() << "expected an overrun";
    } catch (const BufferOverrunError& e) {
        EXPECT_EQ(e.Offset(), 4u);
        EXPECT_EQ(e.Needed(), 4u);
        EXPECT_NE(std::string(e.what()).find("offset 4"), std::string::npos);
    }
    std::string text;
    Bytes lying{0, 0, 0, 50, 'a'};
    EXPECT_THROW(ByteConverter::FromByteArrayWithSize(lying, 0, text), BufferOverrunError);
    Vec3 v;
    EXPECT_THROW(SerializationExtensions::Deserialize(buffer, 0, v), BufferOverrunError);
    std::int32_t i;
    EXPECT_THROW(ByteConverter::FromByteArray(buffer, -1, i), BufferOverrunError);
}

struct Item {
    std::int32_t value = 0;
    int Serialize(ByteSpan b, int o) const { return ByteConverter::ToByteArray(value, b, o); }
    int Deserialize(ConstByteSpan b, int o) { return ByteConverter::FromByteArray(b, o, value); }
};

TEST(RecordIOTest, ListsRoundTripAndAHugeCountFailsBeforeAllocating) {
    Bytes buffer(64, 0);
    std::vector<Item> items{{1}, {2}, {3}};
    RecordWriter writer(buffer, 0);
    writer.Field(Vec3{1, 2, 3});
    writer.List(items, 4);
    EXPECT_EQ(writer.Count(), 12 + 4 + 12);

    std::vector<Item> back;
    Vec3 v;
    RecordReader reader(buffer, 0);
    reader.Field(v);
    reader.List(back, 4);
    EXPECT_EQ(reader.Count(), writer.Count());
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].value, 3);

    Bytes huge{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    RecordReader hugeReader(huge, 0);
    try {
        hugeReader.List(back, 4);
        FAIL() << "expected an overrun";
    } catch (const BufferOverrunError& e) {
        EXPECT_EQ(e.Offset(), 0u);
        EXPECT_NE(std::string(e.what()).find("8 available"), std::string::npos) << e.what();
    }
}

} // namespace
