/*
 * Raises the errors for stored values that can be read but break a rule, each with the offset of
 * the offending value.
 */
#include "persistence/RecordIO.h"

#include <fmt/format.h>

#include "core/GameError.h"

namespace record_io {
void ThrowNegativeCount(std::string_view name, std::int32_t count, int countAt) {
    // Without a name the message leaves out its "of" part.
    if (name.empty()) {
        throw GameError(fmt::format("Negative count {0} at offset {1}", count, countAt));
    }
    throw GameError(fmt::format("Negative count {0} of {1} at offset {2}", count, name, countAt));
}

void ThrowRepeatedKey(std::string_view keyName, int key, int keyAt) {
    throw GameError(fmt::format("{0} {1} is stored twice at offset {2}", keyName, key, keyAt));
}
} // namespace record_io
