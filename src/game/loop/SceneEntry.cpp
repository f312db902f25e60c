/*
 * Writes visibility and the engine tag through to the scene object only when they differ.
 */
#include "loop/SceneEntry.h"

#include <string>

void SceneEntry::SetIsVisible(bool visible) {
    if (IsVisible() != visible) {
        GetGameObject().SetActive(visible);
    }
}

void SceneEntry::OnValidate() {
    if (GetGameObject().Tag() != Tag()) {
        GetGameObject().SetTag(std::string(Tag()));
    }
}
