/*
 * Lists the stages of the game's loop and pairs each with its text; a new stage needs its own pair
 * and a larger array size.
 */
#pragma once

#include "core/EnumNames.h"

enum class GameState : int { Init = 0, FirstUpdate = 1, Playing = 2, Paused = 3, Dispose = 4 };

template <> struct EnumNames<GameState> {
    static constexpr std::array<std::pair<GameState, std::string_view>, 5> Entries{{
        {GameState::Init, "Init"},
        {GameState::FirstUpdate, "FirstUpdate"},
        {GameState::Playing, "Playing"},
        {GameState::Paused, "Paused"},
        {GameState::Dispose, "Dispose"},
    }};
};
