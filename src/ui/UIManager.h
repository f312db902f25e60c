#pragma once

#include "engine/scene/Behaviour.h"

// The scene's panel owner (found by the tag "UI").
class UIManager : public engine::Behaviour {};
