#pragma once

#include "loop/GameCommandBase.h"

struct GameConfig;

// Turns the configuration document into world models, adding only what the models lack: whatever
// the progress file restored is left exactly as saved, so new content joins a restored game.
class LoadGameConfigCommand : public GameCommandBase {
public:
    explicit LoadGameConfigCommand(GameContext& context) : GameCommandBase(context) {}

    // A document that cannot be loaded, or that holds a value the game refuses (see
    // WorldValueRules), is logged and touches no model.
    void Execute() override;

    // Resources, then buildings, then the tutorial, then the pairings (they refer to the first two
    // by key), each in document order; then the economy. For a document the rules accept.
    void Apply(const GameConfig& config);

    // Whether the models hold a new game rather than one the progress file restored; only a new game
    // takes the document's upgrade table. Set by the start before Execute.
    bool IsNewGame = true;

private:
    void AddResources(const GameConfig& config);
    void AddBuildings(const GameConfig& config);
    void AddTutorial(const GameConfig& config);
    void AddPairings(const GameConfig& config);
    // The exchange rates for every game; the upgrade table for a new one.
    void ApplyEconomy(const GameConfig& config);
};
