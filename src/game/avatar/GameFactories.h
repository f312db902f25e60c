#pragma once

#include "engine/scene/Behaviour.h"

class PlayerFactory;

// The factories the game context finds on the object tagged "Factories".
class GameFactories : public engine::Behaviour {
public:
    void SetPlayerFactory(PlayerFactory* factory) { _playerFactory = factory; }
    PlayerFactory* GetPlayerFactory() const { return _playerFactory; }

private:
    PlayerFactory* _playerFactory = nullptr;
};
