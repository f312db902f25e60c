#pragma once

namespace engine {
class World;
}

// Lets the page's script ask how the game stands (Module._timber_page_state(), a JSON text): the
// counters the progress file keeps, the avatar's position, the nearest tree with wood left and
// where the on-screen stick is, the buttons a finger can press now, and whether an advert covers
// the screen.
// The page's tests read it to drive and check the game as a player would see it on the screen.
// Module._timber_page_button_at(x, y) names the button under a point, for the page's own gestures.
void ExposeGameToPage(engine::World& world);
