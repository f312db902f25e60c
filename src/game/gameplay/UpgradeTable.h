#pragma once

#include <memory>
#include <vector>

#include "gameplay/UpgradeModel.h"

// The levels a new game starts with: three per kind, the first of each owned.
std::vector<std::unique_ptr<UpgradeModel>> CreateBuiltInUpgradeTable();
