/*
 * Fills a factory with one inactive root per panel template, then creates the UI object whose
 * manager shows panels from it. The templates are world assets, while the UI itself is a scene
 * object.
 */
#include "ui/GameUI.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/PanelTemplates.h"
#include "ui/UIFactory.h"
#include "ui/UIManager.h"

UIManager& CreateGameUI(engine::World& world, Vec2 screenSize) {
    UIFactory& factory = world.CreateAsset("UIFactory").AddComponent<UIFactory>();
    for (const PanelTemplate& panel : GamePanelTemplates()) {
        engine::GameObject& root = world.CreateAsset(std::string(panel.name));
        // A panel comes to life when the manager first shows it.
        root.SetActive(false);
        // The root is built in full before the factory receives it as a prototype.
        panel.build(root);
        factory.AddPrototype(root);
    }
    engine::GameObject& ui = world.CreateObject("UI");
    ui.SetTag("UI");
    engine::ui::Canvas& canvas = ui.AddComponent<engine::ui::Canvas>();
    canvas.SetScreenSize(screenSize);
    ui.AddComponent<engine::ui::FocusNavigator>();
    UIManager& manager = ui.AddComponent<UIManager>();
    // The manager needs both the canvas and the filled factory, so it is configured last.
    manager.Configure(&canvas, &factory);
    return manager;
}
