#pragma once

#include <span>
#include <string_view>

#include "engine/scene/GameObject.h"

// The panels' templates, written in code as layouts until the scene document holds them. Each
// builder fills an empty root object whose name is the panel's type name.
struct PanelTemplate {
    std::string_view name;
    void (*build)(engine::GameObject& root);
};

// Every panel the game shows, by name.
std::span<const PanelTemplate> GamePanelTemplates();

void BuildGameHUDPanelTemplate(engine::GameObject& root);
void BuildOfferPanelTemplate(engine::GameObject& root);
void BuildUpgradeShopPanelTemplate(engine::GameObject& root);
void BuildCheatsPanelTemplate(engine::GameObject& root);
void BuildSettingsPanelTemplate(engine::GameObject& root);
