#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PlayerController;

// Makes the avatar from its template.
class PlayerFactory : public engine::Behaviour {
public:
    void SetPlayerPrototype(const engine::GameObject* prototype) { _playerPrototype = prototype; }
    const engine::GameObject* PlayerPrototype() const { return _playerPrototype; }

    // A clone of the template at the origin, unrotated; its PlayerController. Fails with a
    // GameError when there is no template or it carries no PlayerController.
    PlayerController& CreatePlayer() const;

private:
    const engine::GameObject* _playerPrototype = nullptr;
};
