/*
 * Moves vectors between memory and a byte buffer at a given offset. Each function returns the
 * number of bytes it handled, which RecordWriter and RecordReader add to their running position,
 * so reading must use the same component order and width as writing.
 */
#pragma once

#include "core/Vec.h"
#include "records/ByteConverter.h"

// VEC2 and VEC3: the components one after another, each F32LE.
namespace SerializationExtensions {
inline int Serialize(Vec3 value, ByteSpan buffer, int offset) {
    // Three 4-byte floats are checked as one block, so a vector that does not fit is refused
    // before x is written.
    ByteConverter::CheckBounds(buffer.size(), offset, 12);
    int n = ByteConverter::ToByteArray(value.x, buffer, offset);
    // n is the bytes done so far: y goes to offset + 4, then z to offset + 8.
    n += ByteConverter::ToByteArray(value.y, buffer, offset + n);
    return n + ByteConverter::ToByteArray(value.z, buffer, offset + n);
}
inline int Deserialize(ConstByteSpan buffer, int offset, Vec3& value) {
    ByteConverter::CheckBounds(buffer.size(), offset, 12);
    int n = ByteConverter::FromByteArray(buffer, offset, value.x);
    n += ByteConverter::FromByteArray(buffer, offset + n, value.y);
    return n + ByteConverter::FromByteArray(buffer, offset + n, value.z);
}
inline int Serialize(Vec2 value, ByteSpan buffer, int offset) {
    ByteConverter::CheckBounds(buffer.size(), offset, 8);
    int n = ByteConverter::ToByteArray(value.x, buffer, offset);
    return n + ByteConverter::ToByteArray(value.y, buffer, offset + n);
}
inline int Deserialize(ConstByteSpan buffer, int offset, Vec2& value) {
    ByteConverter::CheckBounds(buffer.size(), offset, 8);
    int n = ByteConverter::FromByteArray(buffer, offset, value.x);
    return n + ByteConverter::FromByteArray(buffer, offset + n, value.y);
}
} // namespace SerializationExtensions
