#pragma once

#include <memory>
#include <vector>

#include "models/UpgradeModel.h"

// The levels a new game starts with unless its world document lists its own: three per kind, the
// first of each owned.
std::vector<std::unique_ptr<UpgradeModel>> CreateBuiltInUpgradeTable();

// One level of a new game's table: every level awards the same experience, and only the first of
// each kind is owned from the start.
std::unique_ptr<UpgradeModel> CreateUpgradeLevel(UpgradeKind kind, int level, float value, int price,
                                                 bool isFreeUpgradeAvailable);
