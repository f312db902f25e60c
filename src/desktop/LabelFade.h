#pragma once

#include <span>

#include "engine/ui/ScreenRect.h"

namespace engine {

// How much of a world label (a price sign, a counter) still shows where the HUD's panels lie: a
// label clear of them is drawn whole, one that slides under one fades out as it goes, and one
// half under is gone, so a sign never reads over the level bar or the counters.
// `label` and `covers` are in window pixels.
float LabelOpacityUnder(const ui::ScreenRect& label, std::span<const ui::ScreenRect> covers);

} // namespace engine
