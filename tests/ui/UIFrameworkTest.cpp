/*
 * Tests how the UI manager finds, creates, shows and closes panels, using a probe panel that
 * writes its lifecycle calls to a shared log. Showing a panel uses one already placed under the
 * canvas if there is one, and otherwise an instance of the factory's prototype; the same instance
 * then serves later openings. Most tests register the prototype first, because showing a panel
 * without one is an error. The last test covers the press and release behaviour of a button on its
 * own canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameError.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "ui/ExtendedButton.h"
#include "ui/UIManager.h"

namespace {

struct ProbeArgs : UIPanelArgs {
    int value = 0;
};
struct OtherArgs : UIPanelArgs {};

// Records the order of its lifecycle calls and what it saw.
class ProbePanel : public UIPanel<ProbeArgs> {
public:
    // The log belongs to the fixture and is held by pointer, so copies made from the prototype
    // write to the same list.
    explicit ProbePanel(std::vector<std::string>* log) : _log(log) {}
    ProbePanel(const ProbePanel& other) = default;

    void OnInvisible() override {
        // Written before the base call, so it tells whether the arguments are still there at the
        // moment the panel is hidden.
        _log->push_back(Args ? "invisible with args" : "invisible without args");
        UIPanel<ProbeArgs>::OnInvisible();
    }

protected:
    void Awake() override { _log->push_back("created"); }
    void OnVisible(const std::shared_ptr<ProbeArgs>& args) override {
        UIPanel<ProbeArgs>::OnVisible(args);
        // Reports the parameter and not the stored member, which shows what the manager passed in
        // after any type check.
        _log->push_back(args ? "visible " + std::to_string(args->value) : "visible without args");
    }
    void OnReady() override {
        UIPanel<ProbeArgs>::OnReady();
        // Reads the stored member, since this call has no parameter: the arguments must have been
        // kept since the panel became visible.
        _log->push_back(Args ? "ready with args" : "ready without args");
    }

private:
    std::vector<std::string>* _log;
};

// Exists to be asked for by type. The test registers a prototype of the same name that carries no
// such component.
class PanelWithoutScript : public UIPanel<ProbeArgs> {};

class UIFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& uiObject = world.CreateObject("UI");
        // The canvas must be on the object before the manager is added, because adding a manager
        // to an object without one throws.
        canvas = &uiObject.AddComponent<engine::ui::Canvas>();
        factoryObject = &world.CreateAsset("UIFactory");
        factory = &factoryObject->AddComponent<UIFactory>();
        manager = &uiObject.AddComponent<UIManager>();
        manager->Configure(canvas, factory);
    }
    void AddProbeTemplate() {
        engine::GameObject& prototype = world.CreateAsset("ProbePanel");
        // Inactive before the panel is added, so the template does not start its own life: the
        // expected logs contain a single "created".
        prototype.SetActive(false);
        prototype.AddComponent<engine::ui::RectLayout>(engine::ui::RectLayout::Stretch());
        prototype.AddComponent<ProbePanel>(&log);
        factory->AddPrototype(prototype);
    }
    static std::shared_ptr<ProbeArgs> Args(int value) {
        auto args = std::make_shared<ProbeArgs>();
        args->value = value;
        return args;
    }

    engine::World world;
    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* factoryObject = nullptr;
    UIFactory* factory = nullptr;
    UIManager* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIFrameworkTest, APanelIsCreatedOnceReadyAfterTheShowingCodeAndReusedAfterClosing) {
    AddProbeTemplate();
    manager->ShowPanel<ProbePanel>(Args(1));
    EXPECT_EQ(log, (std::vector<std::string>{"created", "visible 1"})) << "ready waits for the next frame";
    ProbePanel* first = manager->GetPanel<ProbePanel>();
    world.Step(0.1f);
    // Shown again while still open: the panel gets the new arguments without being hidden first,
    // so no "invisible" stands between "visible 1" and "visible 2".
    manager->ShowPanel<ProbePanel>(Args(2));
    manager->ClosePanel<ProbePanel>();
    manager->ShowPanel<ProbePanel>(Args(3));
    // A second ready would be logged in this step if there were one. The expected list ends with
    // "visible 3", so ready comes once per instance and not once per opening.
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "visible 1", "ready with args", "visible 2",
                                             "invisible with args", "visible 3"}));
    EXPECT_EQ(manager->GetPanel<ProbePanel>(), first);
    EXPECT_EQ(first->GetGameObject().Parent(), &canvas->GetGameObject());

    manager->ShowPanel<ProbePanel>(std::make_shared<OtherArgs>());
    EXPECT_EQ(log.back(), "visible without args") << "arguments of another type arrive as none";
}

TEST_F(UIFrameworkTest, APanelPlacedInactiveUnderTheCanvasIsUsedInsteadOfTheTemplate) {
    // The template is registered too, so the test shows which source wins and not merely that the
    // placed panel can be found.
    AddProbeTemplate();
    engine::GameObject& placed = world.CreateObject("Placed", &canvas->GetGameObject());
    placed.SetActive(false);
    ProbePanel& panel = placed.AddComponent<ProbePanel>(&log);
    manager->ShowPanel<ProbePanel>(Args(1));
    EXPECT_EQ(manager->GetPanel<ProbePanel>(), &panel);
    EXPECT_TRUE(placed.IsActiveSelf());
    EXPECT_EQ(canvas->GetGameObject().Children().size(), 1u) << "nothing was cloned";
}

TEST_F(UIFrameworkTest, MissingTemplatesAndScriptsFailWithTheirMessagesAndClosingAnUnknownPanelDoesNothing) {
    // Nothing has been shown yet, so this has to pass without an exception.
    manager->ClosePanel<ProbePanel>();
    try {
        manager->ShowPanel<ProbePanel>(Args(1));
        FAIL() << "no template";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Missing UI Panel prototype for ProbePanel");
    }
    // The prototype is looked up by the type's name, so this asset is found and the failure comes
    // one stage later, at the missing component.
    engine::GameObject& wrong = world.CreateAsset("PanelWithoutScript");
    wrong.AddComponent<engine::ui::RectLayout>();
    factory->AddPrototype(wrong);
    try {
        manager->ShowPanel<PanelWithoutScript>(nullptr);
        FAIL() << "no script";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Missing UI Panel script on panel instance");
    }
    EXPECT_EQ(manager->GetPanel<PanelWithoutScript>(), nullptr) << "a failed panel is not kept";

    engine::GameObject& bare = world.CreateObject("Bare");
    EXPECT_THROW(bare.AddComponent<UIManager>(), GameError) << "Missing Root Canvas";
}

TEST_F(UIFrameworkTest, TheBackKeyRaisesTheActivePanelsBackEvent) {
    AddProbeTemplate();
    manager->ShowPanel<ProbePanel>(Args(1));
    ProbePanel& panel = *manager->GetPanel<ProbePanel>();
    EXPECT_EQ(panel.BackClickedEvent.Count(), 1u) << "starts with its empty callback";
    int backs = 0;
    auto onBack = [&] {
        ++backs;
    };
    panel.BackClickedEvent.Subscribe(engine::Delegate<void()>::FromCallable(&onBack));
    engine::InputState& input = world.Get<engine::InputState>();
    // Lets the panel pass its first frame and become ready before the key arrives.
    world.Step(0.1f);
    input.KeyDown(engine::Key::Escape);
    world.Step(0.1f);
    // Starts a new input frame while the key is still held down. The next step must not raise the
    // event again, so one press counts as one back.
    input.BeginFrame();
    world.Step(0.1f);
    EXPECT_EQ(backs, 1);
}

TEST(ExtendedButtonTest, PressingBrightensTheImageUntilReleaseAndRunsEachCallbackOnce) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Canvas");
    engine::ui::Canvas& canvas = root.AddComponent<engine::ui::Canvas>();
    engine::ui::Image& image = engine::ui::build::AddImage(
        root, "Button", engine::ui::RectLayout::At({0, 0}, {0, 0}, {100, 100}), {0.5f, 0.5f, 0.5f, 1.0f});
    // The colour is added to the image while pressed: 0.5 + 0.1 gives 0.6 for red, and the alpha
    // stays at 1.0 because its share is 0. Release brings back 0.5.
    ExtendedButton& button =
        image.GetGameObject().AddComponent<ExtendedButton>(&image, engine::ui::Color{0.1f, 0.1f, 0.1f, 0.0f});
    int presses = 0, releases = 0;
    auto onPress = [&] {
        ++presses;
    };
    auto onRelease = [&] {
        ++releases;
    };
    button.onPress.Subscribe(engine::Delegate<void()>::FromCallable(&onPress));
    button.onRelease.Subscribe(engine::Delegate<void()>::FromCallable(&onRelease));

    // The point is the middle of a 100 by 100 button placed at the origin.
    canvas.Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Down, {50, 50}});
    EXPECT_TRUE(button.Pressed);
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.6f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    canvas.Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Up, {50, 50}});
    EXPECT_FALSE(button.Pressed);
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.5f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1) << "the canvas' click does not press again";
}

} // namespace
