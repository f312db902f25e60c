/*
 * Finds a template by object name, skipping null entries; the first match wins.
 */
#include "ui/UIFactory.h"

engine::GameObject* UIFactory::FindPrototype(const std::string& name) const {
    for (engine::GameObject* prototype : _prototypes) {
        if (prototype && prototype->Name() == name) {
            return prototype;
        }
    }
    return nullptr;
}
