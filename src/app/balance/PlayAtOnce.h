#pragma once

#include <cstddef>
#include <functional>

namespace balance {

// Runs `play(i)` for every i below `count`, on this thread and up to `jobs` - 1 more, each taking
// the next index as it comes free; then rethrows the failure of the lowest index, so a run fails
// as it would have played alone. A build without threads (the browser's) runs every one here, one
// after the other.
void PlayAtOnce(std::size_t count, int jobs, const std::function<void(std::size_t)>& play);

} // namespace balance
