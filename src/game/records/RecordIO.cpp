/*
 * Reports two kinds of damage in stored records, a negative count and a repeated key, by throwing
 * GameError with the offset.
 */
#include "records/RecordIO.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameError.h"

namespace record_io {
void ThrowNegativeCount(std::string_view name, std::int32_t count, int countAt) {
    if (name.empty()) {
        throw GameError(fmt::format("Negative count {0} at offset {1}", count, countAt));
    }
    throw GameError(fmt::format("Negative count {0} of {1} at offset {2}", count, name, countAt));
}

void CheckKeysOnce(std::string_view keyName, std::vector<StoredKey>& keys) {
    // A set would allocate for every key of a world's thousands of models; sorting them once will do.
    auto byKeyThenOffset = [](const StoredKey& a, const StoredKey& b) {
        // Ordering equal keys by offset makes the error point at the second occurrence: key 7 at
        // offsets 60 and 20 is reported at 60. The caller's vector stays sorted afterwards, and
        // with several repeated keys the smallest is named.
        return a.Key != b.Key ? a.Key < b.Key : a.At < b.At;
    };
    std::sort(keys.begin(), keys.end(), byKeyThenOffset);
    auto repeated = std::adjacent_find(keys.begin(), keys.end(),
                                       [](const StoredKey& a, const StoredKey& b) { return a.Key == b.Key; });
    if (repeated != keys.end()) {
        const StoredKey& again = *(repeated + 1);
        throw GameError(fmt::format("{0} {1} is stored twice at offset {2}", keyName, again.Key, again.At));
    }
}
} // namespace record_io
