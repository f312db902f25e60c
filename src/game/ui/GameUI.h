#pragma once

#include "core/Vec.h"

namespace engine {
class World;
}
class UIManager;

// Puts the game's UI into a scene: an object tagged "UI" with the root canvas and the UI manager,
// and a factory holding a template of every panel, built from the panel templates.
UIManager& CreateGameUI(engine::World& world, Vec2 screenSize = {1280.0f, 720.0f});
