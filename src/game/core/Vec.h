#pragma once

#include "engine/math/Vector.h"

// The game's vectors are the engine's: models and scene share one form.
using Vec2 = engine::Vec2;
using Vec3 = engine::Vec3;
using Quat = engine::Quat;
