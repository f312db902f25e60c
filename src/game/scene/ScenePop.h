#pragma once

namespace engine {
class GameObject;
}

// The little grow-in that greets whatever appears in the world: a revealed tree, a building that
// opens. Only what is drawn pops: a part that holds a collider is never scaled (a floor that grew
// under the avatar would move it), its other parts are. Nothing happens where the world is not
// drawn.
namespace ScenePop {

inline constexpr float Duration = 0.4f;
// The size a part starts from, as a share of its own.
inline constexpr float StartScale = 0.05f;

void PopIn(engine::GameObject& root);

} // namespace ScenePop
