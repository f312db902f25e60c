#pragma once

namespace engine {
class World;
}

// Puts the game into a world: registers its scenes and loads the first one. Both the window and
// the headless runs start the game through here, so they play the same game.
void StartGame(engine::World& world);

// Reads the world document once before the game starts: a game without its world would play an
// empty one and save that over the player's progress. Throws UserError saying what failed.
void CheckWorldDocument(engine::World& world);
