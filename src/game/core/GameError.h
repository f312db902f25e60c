#pragma once

#include <stdexcept>
#include <string>

// A broken invariant of the game (a duplicate key, an unknown pool tag, a missing panel template,
// a record that runs past its buffer). Carries the fixed message of the rule that failed.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};
