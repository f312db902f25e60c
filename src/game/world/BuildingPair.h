#pragma once

#include "world/BuildingKind.h"
#include "world/KindIdPair.h"

// A reference to another building; a building lists the buildings its opening reveals.
using BuildingPair = KindIdPair<BuildingKind>;
