#pragma once

#include "engine/math/Color.h"
