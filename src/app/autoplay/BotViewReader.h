#pragma once

#include "app/autoplay/BotView.h"

class GameContext;

namespace autoplay {

// Copies what a player sees of the game into `view`, reusing its lists.
void ReadView(const GameContext& context, BotView& view);

} // namespace autoplay
