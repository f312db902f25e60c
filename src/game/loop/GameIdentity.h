#pragma once

#include "engine/platform/AppIdentity.h"

// The game as the platform knows it: its name, this build's version and the world document as the
// mark of its content folder. The app hands it to every world's platform at start.
engine::AppIdentity GameIdentity();
