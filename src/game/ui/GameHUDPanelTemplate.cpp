/*
 * Builds the HUD's tree of nodes under the given root and ends by adding the GameHUDPanel that
 * drives it. Pointers to the widgets are gathered in a Parts struct on the way. Offsets count from
 * the named anchor with y growing downwards, hence the negative ones at the right and bottom
 * edges. The gaps left here match the two places between which the panel's LateUpdate moves the
 * timer.
 */
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UIBuilder.h"
#include "ui/GameHUDPanel.h"
#include "ui/PanelTemplates.h"
#include "ui/TutorialPointer.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {
// Nearly opaque: the world and its price signs must not show through the counters' texts.
constexpr Color Panel = Color::Rgba(20, 30, 40, 235);
constexpr Color Gold = Color::Rgba(255, 200, 60);
constexpr Color WoodBrown = Color::Rgba(170, 110, 60);
constexpr Color Translucent = Color::Rgba(255, 255, 255, 90);
constexpr Color Highlight = Color::Rgba(255, 230, 80, 200);

// Builds one counter box in the top right corner, y units down, and returns its ResourceSubPanel
// for the Parts. A box is 56 high: the coins at 20 end at 76, so the wood at 86 leaves a gap of
// 10.
ResourceSubPanel& Counter(engine::GameObject& parent, std::string name, float y, Color icon,
                          std::string sprite) {
    engine::GameObject& node = Node(parent, std::move(name), RectLayout::At(TopRight, {-20, y}, {220, 56}));
    AddImage(node, "Background", RectLayout::Stretch(), Panel);
    AddImage(node, "Icon", RectLayout::At(Left, {8, 0}, {40, 40}, {0, 0.5f}), icon, std::move(sprite));
    // The amount's box covers 58 to 208 of the 220 units, clear of the icon that ends at 48. Right
    // alignment holds the last digit in place as the number grows.
    Text& amount = AddText(node, "Amount", RectLayout::At(Right, {-12, 0}, {150, 48}, {1, 0.5f}), "0", 32);
    amount.Alignment = TextAlignment::Right;
    return node.AddComponent<ResourceSubPanel>(&amount);
}
} // namespace

void BuildGameHUDPanelTemplate(engine::GameObject& root) {
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    // How much room it needs depends on where the timer stands (the panel chooses).
    root.AddComponent<ShrinkToFit>();
    GameHUDPanel::Parts parts;

    // The experience's figures are large enough to read on the smallest window (half scale).
    engine::GameObject& experience = Node(root, "Experience", RectLayout::At(TopLeft, {20, 20}, {340, 76}));
    AddImage(experience, "Background", RectLayout::Stretch(), Panel);
    Text& level =
        AddText(experience, "Level", RectLayout::At(Left, {8, 0}, {60, 60}, {0, 0.5f}), "1", 38, Gold);
    // Measured from the box's middle at 38, the bar covers 48 to 66 and the figures added next
    // cover 10 to 42, so the two do not overlap.
    Slider& progress = AddSlider(experience, "Progress", RectLayout::At(Left, {76, 19}, {250, 18}, {0, 0.5f}),
                                 Color::Rgba(0, 0, 0, 160), Color::Rgba(90, 200, 90));
    Text& experienceText = AddText(experience, "ExperienceText",
                                   RectLayout::At(Left, {76, -12}, {250, 32}, {0, 0.5f}), "0/20", 28);
    parts.experiencePanel = &experience.AddComponent<ExperienceSubPanel>(&level, &experienceText, &progress);

    parts.coinsPanel = &Counter(root, "Coins", 20, Gold, "coin");
    parts.woodPanel = &Counter(root, "Wood", 86, WoodBrown, "wood");

    // This is the timer's place in a wide room. At a width of 900 it covers 370 to 530, between
    // the experience's end at 360 and the gear's start at 588. In a narrow room LateUpdate moves
    // it to 106 down, 10 under the experience.
    engine::GameObject& tool = Node(root, "Tool", RectLayout::At(Top, {0, 20}, {160, 56}));
    AddImage(tool, "Background", RectLayout::Stretch(), Panel);
    AddImage(tool, "Icon", RectLayout::At(Left, {8, 0}, {44, 44}, {0, 0.5f}), Color::White(), "timed_axe");
    Text& timer = AddText(tool, "Timer", RectLayout::At(Right, {-12, 0}, {96, 48}, {1, 0.5f}), "0", 32, Gold);
    parts.toolSubPanel = &tool.AddComponent<ToolSubPanel>(&timer);

    // One rectangle serves the real joystick, which is drawn clear, and both pictures, so that
    // they mark the spot where a touch counts.
    const RectLayout stickArea = RectLayout::At(BottomLeft, {60, -60}, {260, 260});
    parts.joystick = &AddJoystick(root, "Joystick", stickArea, Color::Clear());
    parts.joystick->DeadZone = 0.1f;
    parts.joystick->HandleRange = 1.0f;
    Image& fake = AddImage(root, "FakeJoystick", stickArea, Translucent, "joystick");
    // The pictures must not catch the pointer, or the joystick in the same place would miss the
    // touch.
    fake.RaycastTarget = false;
    parts.fakeJoystick = &fake.GetGameObject();
    Image& highlight = AddImage(root, "FakeJoystickHighlight", stickArea, Highlight, "joystick_highlight");
    highlight.RaycastTarget = false;
    parts.fakeJoystickHighlight = &highlight.GetGameObject();

    parts.fpsText = &AddText(root, "Fps", RectLayout::At(BottomRight, {-20, -20}, {120, 30}), "", 20);

    // Awake hides this block and subscribes to its buttons without a null check, so all of these
    // parts must be set. In a room 560 high the block starts at 150, just under the wood counter's
    // end at 142.
    engine::GameObject& adsTest =
        Node(root, "AdsTest", RectLayout::At(Right, {-20, 0}, {220, 260}, {1, 0.5f}));
    parts.adsTest = &adsTest;
    parts.showTest = &AddButton(adsTest, "ShowTest", RectLayout::At(Top, {0, 0}, {220, 56}), Panel, "TEST");
    parts.showBanner =
        &AddButton(adsTest, "ShowBanner", RectLayout::At(Top, {0, 66}, {220, 56}), Panel, "BANNER");
    parts.showInterstitial = &AddButton(adsTest, "ShowInterstitial", RectLayout::At(Top, {0, 132}, {220, 56}),
                                        Panel, "INTERSTITIAL");
    parts.showRewarded =
        &AddButton(adsTest, "ShowRewarded", RectLayout::At(Top, {0, 198}, {220, 56}), Panel, "REWARDED");

    // The way to a tutorial target the camera does not show, at the screen's edge.
    Image& pointer =
        AddImage(root, "TutorialPointer", RectLayout::At(TopLeft, {0, 0}, {84, 84}, {0.5f, 0.5f}),
                 Color::White(), "pointer");
    pointer.RaycastTarget = false;
    // Only the image is switched off; the node that carries the TutorialPointer is not
    // deactivated.
    pointer.SetEnabled(false);
    pointer.GetGameObject().AddComponent<TutorialPointer>(pointer);

    // The gear sits left of the counters.
    parts.settingsButton =
        &AddButton(root, "Settings", RectLayout::At(TopRight, {-256, 20}, {56, 56}), Panel);
    Image& gear = AddImage(parts.settingsButton->GetGameObject(), "Icon",
                           RectLayout::At(Center, {0, 0}, {40, 40}), Color::White(), "gear");
    gear.RaycastTarget = false;

    // Comes last because the panel copies the Parts: a pointer set after this line would not reach
    // it.
    root.AddComponent<GameHUDPanel>(parts);
}
