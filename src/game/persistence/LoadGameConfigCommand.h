#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loop/GameCommandBase.h"

struct GameConfig;

// Turns the configuration document into world models, adding only what the models lack: whatever
// the progress file restored is left exactly as saved, so new content joins a restored game.
class LoadGameConfigCommand : public GameCommandBase {
public:
    explicit LoadGameConfigCommand(GameContext& context) : GameCommandBase(context) {}

    // A document that cannot be loaded is logged and touches no model.
    void Execute() override;

    // Resources, then buildings, then the tutorial, then the pairings (they refer to the first two
    // by key), each in document order; then the economy. A record holding a value no save could
    // hold is logged ("Invalid building: Bridge-1 has a negative price -5 of Wood") and left out:
    // taken in, it would make every later save of the game unreadable.
    void Apply(const GameConfig& config);

    // Whether the models hold a new game rather than one the progress file restored; only a new game
    // takes the document's upgrade table. Set by the start before Execute.
    bool IsNewGame = true;

private:
    // Logs that the record `name` (a `what`) is left out, and why.
    void LogLeftOut(std::string_view what, const std::string& name, const std::vector<std::string>& reasons);
    void AddResources(const GameConfig& config);
    void AddBuildings(const GameConfig& config);
    void AddTutorial(const GameConfig& config);
    void AddPairings(const GameConfig& config);
    // The exchange rates for every game; the upgrade table for a new one.
    void ApplyEconomy(const GameConfig& config);
};
