/*
 * Turns integers, floating-point numbers, identifiers, text and raw bytes into a fixed byte layout
 * and back. The buffer writers and readers pass their offset through CheckBounds before they touch
 * memory, then hand numbers to the endian templates or copy bytes directly. The stream writers
 * grow the vector first and then call the buffer writer of the same type, so each layout is
 * defined in one place. Nothing is kept between calls: a caller advances its own offset by the
 * returned byte count.
 */
#include "records/ByteConverter.h"

#include <cstring>
#include <istream>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/BitCast.h"

// The available count is worked out only when the offset lies inside the buffer, because the
// unsigned subtraction would otherwise wrap to a huge number. Offset 10 in a 12-byte buffer
// reports 2 available; offset 15 reports 0.
BufferOverrunError::BufferOverrunError(std::size_t offset, std::size_t needed, std::size_t bufferSize)
    : GameError(fmt::format("Record runs past its buffer at offset {0}: {1} bytes needed, {2} available",
                            offset, needed, offset <= bufferSize ? bufferSize - offset : 0)),
      _offset(offset), _needed(needed) {}

namespace {

// Shifting is done on the unsigned twin of a signed type, so the sign bit is handled like any
// other bit.
template <typename T> using Unsigned = std::make_unsigned_t<T>;

template <typename T> int WriteBigEndian(T value, ByteSpan buffer, int offset) {
    const std::size_t at = ByteConverter::CheckBounds(buffer.size(), offset, sizeof(T));
    auto bits = static_cast<Unsigned<T>>(value);
    // The highest byte goes first. For the 32-bit value 258 the shifts are 24, 16, 8 and 0, which
    // gives the bytes 0, 0, 1, 2.
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        buffer[at + i] = static_cast<std::uint8_t>(bits >> (8 * (sizeof(T) - 1 - i)));
    }
    return sizeof(T);
}

template <typename T> int ReadBigEndian(ConstByteSpan buffer, int offset, T& value) {
    const std::size_t at = ByteConverter::CheckBounds(buffer.size(), offset, sizeof(T));
    Unsigned<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // Each step moves the earlier bytes up by one place. A 16-bit value is widened to int by
        // the shift, so the cast brings it back to its own width; the bytes 255, 255 give 65535,
        // which becomes -1 as a signed value.
        bits = static_cast<Unsigned<T>>((bits << 8) | buffer[at + i]);
    }
    value = static_cast<T>(bits);
    return sizeof(T);
}

template <typename TBits> int WriteLittleEndian(TBits bits, ByteSpan buffer, int offset) {
    const std::size_t at = ByteConverter::CheckBounds(buffer.size(), offset, sizeof(TBits));
    // The lowest byte goes first: 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
    for (std::size_t i = 0; i < sizeof(TBits); ++i) {
        buffer[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return sizeof(TBits);
}

template <typename TBits> TBits ReadLittleEndian(ConstByteSpan buffer, int offset) {
    const std::size_t at = ByteConverter::CheckBounds(buffer.size(), offset, sizeof(TBits));
    TBits bits = 0;
    for (std::size_t i = 0; i < sizeof(TBits); ++i) {
        // The byte is widened before the shift. Left as an int, it could not be shifted by the 32
        // to 56 places that the upper half of a double needs.
        bits |= static_cast<TBits>(buffer[at + i]) << (8 * i);
    }
    return bits;
}

// The identifier's byte form: the first group of 4, then two groups of 2 are reversed.
constexpr std::size_t GuidOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// `size` must be exactly what `write` fills, since the stream is grown by that much beforehand.
// Text or bytes being appended must not be a view into this same stream, because growing it can
// move its storage.
template <typename F> int AppendVia(std::vector<std::uint8_t>& stream, std::size_t size, F write) {
    std::size_t start = stream.size();
    stream.resize(start + size);
    // The span is made after the resize, so it covers the new bytes at their final address.
    return write(ByteSpan(stream), static_cast<int>(start));
}

} // namespace

std::size_t ByteConverter::CheckBounds(std::size_t size, int offset, std::size_t count) {
    // The order of the tests matters: once the offset is known to be at most the size, the
    // subtraction cannot wrap, whereas offset + count could. With a size of 10 and an offset of 8,
    // a count of 2 passes and 3 throws. A count of 0 passes even at the very end.
    if (offset < 0 || static_cast<std::size_t>(offset) > size ||
        count > size - static_cast<std::size_t>(offset)) {
        // A negative offset is reported as 0, since the error holds unsigned numbers.
        throw BufferOverrunError(static_cast<std::size_t>(offset < 0 ? 0 : offset), count, size);
    }
    return static_cast<std::size_t>(offset);
}

int ByteConverter::ToByteArray(std::uint8_t value, ByteSpan buffer, int offset) {
    buffer[CheckBounds(buffer.size(), offset, 1)] = value;
    return 1;
}

int ByteConverter::ToByteArray(bool value, ByteSpan buffer, int offset) {
    return ToByteArray(static_cast<std::uint8_t>(value ? 1 : 0), buffer, offset);
}

int ByteConverter::ToByteArray(std::int16_t value, ByteSpan buffer, int offset) {
    return WriteBigEndian(value, buffer, offset);
}
int ByteConverter::ToByteArray(std::int32_t value, ByteSpan buffer, int offset) {
    return WriteBigEndian(value, buffer, offset);
}
int ByteConverter::ToByteArray(std::int64_t value, ByteSpan buffer, int offset) {
    return WriteBigEndian(value, buffer, offset);
}

int ByteConverter::ToByteArray(float value, ByteSpan buffer, int offset) {
    // The bit pattern itself is stored, so no digits are lost to rounding.
    return WriteLittleEndian(engine::BitCast<std::uint32_t>(value), buffer, offset);
}

int ByteConverter::ToByteArray(double value, ByteSpan buffer, int offset) {
    return WriteLittleEndian(engine::BitCast<std::uint64_t>(value), buffer, offset);
}

int ByteConverter::ToByteArray(const Guid& value, ByteSpan buffer, int offset) {
    const std::size_t at = CheckBounds(buffer.size(), offset, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        // The first four output bytes are bytes 3, 2, 1 and 0 of the identifier.
        buffer[at + i] = value.bytes[GuidOrder[i]];
    }
    return 16;
}

int ByteConverter::ToByteArray(std::string_view text, ByteSpan buffer, int offset) {
    CheckBounds(buffer.size(), offset, text.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    // The offset has been checked by then, so an empty text past the end still throws.
    if (!text.empty()) {
        std::memcpy(buffer.data() + offset, text.data(), text.size());
    }
    return static_cast<int>(text.size());
}

int ByteConverter::ToByteArray(ConstByteSpan bytes, ByteSpan buffer, int offset) {
    CheckBounds(buffer.size(), offset, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(buffer.data() + offset, bytes.data(), bytes.size());
    }
    return static_cast<int>(bytes.size());
}

int ByteConverter::ToByteArrayWithSize(std::string_view text, ByteSpan buffer, int offset) {
    // Count and text are checked together before anything is written, so a text that does not fit
    // leaves no lone count behind. "abc" takes 7 bytes: 0, 0, 0, 3 and the three letters.
    CheckBounds(buffer.size(), offset, 4 + text.size());
    int n = ToByteArray(static_cast<std::int32_t>(text.size()), buffer, offset);
    return n + ToByteArray(text, buffer, offset + n);
}

int ByteConverter::ToByteArray(std::uint8_t value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 1, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(bool value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 1, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(std::int16_t value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 2, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(std::int32_t value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 4, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(std::int64_t value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 8, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(float value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 4, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(double value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 8, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(const Guid& value, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 16, [&](ByteSpan b, int o) { return ToByteArray(value, b, o); });
}
int ByteConverter::ToByteArray(std::string_view text, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, text.size(), [&](ByteSpan b, int o) { return ToByteArray(text, b, o); });
}
int ByteConverter::ToByteArray(ConstByteSpan bytes, int index, int count, std::vector<std::uint8_t>& stream) {
    const std::size_t length = count < 0 ? 0 : static_cast<std::size_t>(count);
    // The source range is checked before the stream grows, so a bad index or count leaves the
    // stream as it was. A negative count appends nothing, but its index must still lie within the
    // source.
    const std::size_t start = CheckBounds(bytes.size(), index, length);
    return AppendVia(stream, length,
                     [&](ByteSpan b, int o) { return ToByteArray(bytes.subspan(start, length), b, o); });
}
int ByteConverter::ToByteArrayWithSize(std::string_view text, std::vector<std::uint8_t>& stream) {
    return AppendVia(stream, 4 + text.size(),
                     [&](ByteSpan b, int o) { return ToByteArrayWithSize(text, b, o); });
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, std::uint8_t& value) {
    value = buffer[CheckBounds(buffer.size(), offset, 1)];
    return 1;
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, bool& value) {
    std::uint8_t byte = 0;
    int n = FromByteArray(buffer, offset, byte);
    value = byte == 1;
    return n;
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, std::int16_t& value) {
    return ReadBigEndian(buffer, offset, value);
}
int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, std::int32_t& value) {
    return ReadBigEndian(buffer, offset, value);
}
int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, std::int64_t& value) {
    return ReadBigEndian(buffer, offset, value);
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, float& value) {
    value = ByteToFloat(buffer, offset);
    return 4;
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, double& value) {
    value = engine::BitCast<double>(ReadLittleEndian<std::uint64_t>(buffer, offset));
    return 8;
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, Guid& value) {
    const std::size_t at = CheckBounds(buffer.size(), offset, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        // The same table serves both directions because it only swaps pairs: the writer puts byte
        // 3 at place 0, and this puts place 0 back into byte 3.
        value.bytes[GuidOrder[i]] = buffer[at + i];
    }
    return 16;
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, int length, std::string& value) {
    // This return comes before the bounds check, so the offset is not looked at when there is
    // nothing to read.
    if (length <= 0) {
        value.clear();
        return 0;
    }
    const std::size_t at = CheckBounds(buffer.size(), offset, static_cast<std::size_t>(length));
    value.assign(reinterpret_cast<const char*>(buffer.data() + at), static_cast<std::size_t>(length));
    return length;
}

int ByteConverter::FromByteArray(ConstByteSpan buffer, int offset, int size,
                                 std::vector<std::uint8_t>& value) {
    // A negative size reads as empty, but unlike the text reader this one still checks the offset.
    std::size_t count = size < 0 ? 0 : static_cast<std::size_t>(size);
    const auto first =
        buffer.begin() + static_cast<std::ptrdiff_t>(CheckBounds(buffer.size(), offset, count));
    value.assign(first, first + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}

int ByteConverter::FromByteArrayWithSize(ConstByteSpan buffer, int offset, std::string& value) {
    std::int32_t length = 0;
    int n = FromByteArray(buffer, offset, length);
    // A damaged count larger than the remaining bytes throws in the bounds check, before any
    // memory is reserved for the text and with `value` unchanged.
    return n + FromByteArray(buffer, offset + n, length, value);
}

std::array<std::uint8_t, 4> ByteConverter::FloatToByte(float value) {
    std::array<std::uint8_t, 4> bytes{};
    WriteLittleEndian(engine::BitCast<std::uint32_t>(value), ByteSpan(bytes), 0);
    return bytes;
}

float ByteConverter::ByteToFloat(ConstByteSpan buffer, int offset) {
    return engine::BitCast<float>(ReadLittleEndian<std::uint32_t>(buffer, offset));
}

void ByteConverter::CopyStream(std::istream& input, std::ostream& output, std::span<char> copyBuffer) {
    while (true) {
        input.read(copyBuffer.data(), static_cast<std::streamsize>(copyBuffer.size()));
        // The byte count decides, not the stream state, because a last short read sets the failure
        // flag yet still delivers data. Ten bytes through a 4-byte buffer arrive as 4, 4, 2 and
        // then 0, which ends the loop.
        std::streamsize n = input.gcount();
        if (n <= 0) {
            break;
        }
        output.write(copyBuffer.data(), n);
    }
}
