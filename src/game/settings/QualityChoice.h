#pragma once

// The quality the player picked in the settings; Auto follows the device's measured tier.
enum class QualityChoice : int { Auto = -1, Low = 0, Medium = 1, High = 2 };
