/*
 * Collects what each drawn frame of the game scene cost and sums the run up in one line of
 * medians. Add appends one sample a frame to parallel lists, and Report reads them without
 * changing them. Fragment counts may be missing for a frame, so their lists can be shorter than
 * the others.
 */
#include "app/RenderedFrameTimes.h"

#include <algorithm>

#include <fmt/format.h>

#include "assembly/GameSceneLoader.h"
#include "engine/scene/World.h"

namespace {

double Median(std::vector<double> samples) {
    // The samples come by value because nth_element reorders them. An empty list would dereference
    // the end, so Report returns early without frames. An even count gives the upper middle: 1, 2,
    // 3, 4 gives 3.
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

} // namespace

void RenderedFrameTimes::Add(const engine::FrameCost& cost) {
    if (_world.ActiveSceneName() != GameSceneLoader::GameSceneName) {
        return;
    }
    _wallSeconds.push_back(cost.wallSeconds);
    _processorSeconds.push_back(cost.processorSeconds);
    _mainThreadSeconds.push_back(cost.mainThreadSeconds);
    _stepSeconds.push_back(cost.stepSeconds);
    // Subtracted per frame, so the printed medians of step and drawing need not add up to the main
    // thread's.
    _drawSeconds.push_back(cost.mainThreadSeconds - cost.stepSeconds);
    // Both lists grow together, so Report tests only one before taking either median.
    if (cost.sceneFragments >= 0 && cost.pixels > 0) {
        _fragmentsPerPixel.push_back(cost.sceneFragments / cost.pixels);
        _shadowFragments.push_back(cost.shadowFragments);
    }
    _pageFaults.push_back(cost.pageFaults);
}

std::string RenderedFrameTimes::Report() const {
    if (_wallSeconds.empty()) {
        return "Rendered frames: none of the game drawn (the run ended on the loading screen)";
    }
    return fmt::format("Rendered frames: {0} of the game drawn, median {1:.2f} ms a frame, {2:.2f} ms of "
                       "processor time on the main thread ({3:.2f} ms the game's step, {4:.2f} ms drawing), "
                       "{5:.2f} ms on all threads",
                       _wallSeconds.size(), Median(_wallSeconds) * 1e3, Median(_mainThreadSeconds) * 1e3,
                       Median(_stepSeconds) * 1e3, Median(_drawSeconds) * 1e3,
                       Median(_processorSeconds) * 1e3) +
           fmt::format("; {0:.0f} page faults", Median(_pageFaults)) +
           (_fragmentsPerPixel.empty()
                ? std::string("; the driver counts no fragments")
                : fmt::format(
                      "; {0:.2f} fragments shaded a pixel outside the shadow pass, {1:.0f} thousand in it",
                      Median(_fragmentsPerPixel), Median(_shadowFragments) / 1e3));
}
