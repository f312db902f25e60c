/*
 * Passes each frame's delta time on to the world's ad network.
 */
#include "engine/sdk/SdkDispatcher.h"

#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

void SdkDispatcher::Update() {
    GetWorld().Get<AdNetwork>().Advance(GetWorld().Time().deltaTime);
}

} // namespace engine::sdk
