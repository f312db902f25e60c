#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameError.h"

using ByteSpan = std::span<std::uint8_t>;
using ConstByteSpan = std::span<const std::uint8_t>;

// A record ran past the end of its buffer; names the offset and how many bytes it needed.
class BufferOverrunError : public GameError {
public:
    BufferOverrunError(std::size_t offset, std::size_t needed, std::size_t bufferSize);
    std::size_t Offset() const { return _offset; }
    std::size_t Needed() const { return _needed; }

private:
    std::size_t _offset;
    std::size_t _needed;
};

// A 16-byte identifier in the byte order of the platform's identifier type: the first three
// groups least significant byte first, the last eight bytes as they stand.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const Guid&, const Guid&) = default;
};

// Stateless conversions between values and bytes. Integers are big-endian, floats least
// significant byte first. Writers return the bytes written, readers the bytes read; every access
// is bounds-checked and throws BufferOverrunError instead of touching memory past the buffer.
namespace ByteConverter {
// Writers into a buffer at an offset.
int ToByteArray(std::uint8_t value, ByteSpan buffer, int offset);
int ToByteArray(bool value, ByteSpan buffer, int offset);
int ToByteArray(std::int16_t value, ByteSpan buffer, int offset);
int ToByteArray(std::int32_t value, ByteSpan buffer, int offset);
int ToByteArray(std::int64_t value, ByteSpan buffer, int offset);
int ToByteArray(float value, ByteSpan buffer, int offset);
int ToByteArray(double value, ByteSpan buffer, int offset);
int ToByteArray(const Guid& value, ByteSpan buffer, int offset);
// The UTF-8 bytes alone, without a count.
int ToByteArray(std::string_view text, ByteSpan buffer, int offset);
int ToByteArray(ConstByteSpan bytes, ByteSpan buffer, int offset);
// I32BE byte count, then the UTF-8 bytes.
int ToByteArrayWithSize(std::string_view text, ByteSpan buffer, int offset);

// Writers appended to a byte stream.
int ToByteArray(std::uint8_t value, std::vector<std::uint8_t>& stream);
int ToByteArray(bool value, std::vector<std::uint8_t>& stream);
int ToByteArray(std::int16_t value, std::vector<std::uint8_t>& stream);
int ToByteArray(std::int32_t value, std::vector<std::uint8_t>& stream);
int ToByteArray(std::int64_t value, std::vector<std::uint8_t>& stream);
int ToByteArray(float value, std::vector<std::uint8_t>& stream);
int ToByteArray(double value, std::vector<std::uint8_t>& stream);
int ToByteArray(const Guid& value, std::vector<std::uint8_t>& stream);
int ToByteArray(std::string_view text, std::vector<std::uint8_t>& stream);
int ToByteArray(ConstByteSpan bytes, int index, int count, std::vector<std::uint8_t>& stream);
int ToByteArrayWithSize(std::string_view text, std::vector<std::uint8_t>& stream);

// Readers.
int FromByteArray(ConstByteSpan buffer, int offset, std::uint8_t& value);
// True only for the byte 1; 2 to 255 read as false.
int FromByteArray(ConstByteSpan buffer, int offset, bool& value);
int FromByteArray(ConstByteSpan buffer, int offset, std::int16_t& value);
int FromByteArray(ConstByteSpan buffer, int offset, std::int32_t& value);
int FromByteArray(ConstByteSpan buffer, int offset, std::int64_t& value);
int FromByteArray(ConstByteSpan buffer, int offset, float& value);
int FromByteArray(ConstByteSpan buffer, int offset, double& value);
int FromByteArray(ConstByteSpan buffer, int offset, Guid& value);
// Decodes `length` UTF-8 bytes.
int FromByteArray(ConstByteSpan buffer, int offset, int length, std::string& value);
// Copies `size` raw bytes.
int FromByteArray(ConstByteSpan buffer, int offset, int size, std::vector<std::uint8_t>& value);
// A count of 0 or less reads as an empty text and consumes only the 4 count bytes.
int FromByteArrayWithSize(ConstByteSpan buffer, int offset, std::string& value);

inline int GetByteCount(std::string_view text) {
    return static_cast<int>(text.size());
}

// The F32LE core of the float writers and readers.
std::array<std::uint8_t, 4> FloatToByte(float value);
float ByteToFloat(ConstByteSpan buffer, int offset);

// Copies `input` to `output` a whole buffer at a time until a read yields nothing.
void CopyStream(std::istream& input, std::ostream& output, std::span<char> copyBuffer);

// Throws BufferOverrunError unless [offset, offset + count) lies inside a buffer of `size` bytes;
// returns the offset, then known not to be negative, as an index.
std::size_t CheckBounds(std::size_t size, int offset, std::size_t count);
} // namespace ByteConverter
