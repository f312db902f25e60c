#pragma once

#include "engine/scene/Behaviour.h"

// The scene's sound player (found by the tag "AudioManager").
class AudioManager : public engine::Behaviour {};
