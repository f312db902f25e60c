#pragma once

#include "world/KindIdPair.h"
#include "world/ResourceKind.h"

// A reference to a world resource; a building lists the resources its opening reveals.
using ResourcePair = KindIdPair<ResourceKind>;
