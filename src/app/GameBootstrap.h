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

// Stops the game before it starts when its progress file (or the backup read in place of a missing
// one) may not be read: the game would otherwise play another game than the player's and save it.
// Throws std::runtime_error (exit status 1) with the one line that names the file and the reason.
void CheckProgressFileMayBeRead(engine::World& world);
