/*
 * Clones the template into the factory's own world and returns the clone's controller by
 * reference, checking the template before cloning and the controller after it.
 */
#include "avatar/PlayerFactory.h"

#include "avatar/PlayerController.h"
#include "core/GameError.h"
#include "engine/scene/World.h"

PlayerController& PlayerFactory::CreatePlayer() const {
    if (!_playerPrototype) {
        throw GameError("Missing player template");
    }
    engine::GameObject& avatar = GetWorld().Instantiate(*_playerPrototype, Vec3{}, Quat::Identity());
    auto* controller = avatar.GetComponent<PlayerController>();
    if (!controller) {
        throw GameError("The player template carries no PlayerController");
    }
    return *controller;
}
