/*
 * Finds the application's shared context through its object's tag, or makes one; the tag is what
 * lets later searches find the object created here.
 */
#include "services/CrossContext.h"

CrossContext& CrossContext::SharedInstance(engine::World& world) {
    if (CrossContext* found = FindInstance(world)) {
        return *found;
    }
    return CreateInstance(world);
}

CrossContext* CrossContext::FindInstance(engine::World& world) {
    engine::GameObject* object = world.FindWithTag("CrossContext");
    return object ? object->GetComponent<CrossContext>() : nullptr;
}

CrossContext& CrossContext::CreateInstance(engine::World& world) {
    engine::GameObject& object = world.CreateObject("CrossContext");
    object.SetTag("CrossContext");
    world.DontDestroyOnLoad(object);
    // Added last, so its creation step runs on an object already tagged and kept across scene
    // loads.
    return object.AddComponent<CrossContext>();
}
