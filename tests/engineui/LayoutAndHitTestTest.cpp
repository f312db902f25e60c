/*
 * Checks where UI rectangles land, which widget a point hits and how presses become clicks.
 * Rectangles are resolved from the parent chain when asked for, so most checks read them straight
 * after a change, without stepping the world. Pointer events go to the canvas directly through
 * Dispatch, except in one case that sends them through InputState and the canvas's own frame step.
 * VerticalStack and ShrinkToFit alter the same chain, and hit testing has to agree with the
 * rectangles they produce.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalStack.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::build;

namespace {

// Gives each case a fresh world with an 800 by 600 canvas, whose centre is (400, 300). The world
// owns the object and the canvas, so both pointers hold only as long as it does.
class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = &world.CreateObject("Canvas");
        canvas = &root->AddComponent<Canvas>();
        canvas->SetScreenSize({800, 600});
    }
    void Press(Vec2 at, int pointer = 0) {
        canvas->Dispatch({pointer, PointerKind::Touch, PointerPhase::Down, at});
    }
    void Move(Vec2 at, int pointer = 0) {
        canvas->Dispatch({pointer, PointerKind::Touch, PointerPhase::Move, at});
    }
    void Lift(Vec2 at, int pointer = 0) {
        canvas->Dispatch({pointer, PointerKind::Touch, PointerPhase::Up, at});
    }

    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

TEST(RectLayoutTest, ResolvesAnchorsPivotAndStretchInsideTheParent) {
    const ScreenRect parent{100, 50, 400, 200};
    struct Case {
        const char* name;
        RectLayout layout;
        ScreenRect expected;
    };
    // With fixed sizes the pivot follows the anchor unless one is given. The parent's right and
    // bottom edges are 500 and 250, so the corner case gives 500 - 10 - 50 = 440 and 250 - 10 - 20
    // = 220. The centred case takes half its size off the centre (300, 150), giving (250, 130).
    const Case cases[] = {
        {"centred fixed size", RectLayout::At(Center, {0, 0}, {100, 40}), {250, 130, 100, 40}},
        {"inside the bottom right corner",
         RectLayout::At(BottomRight, {-10, -10}, {50, 20}),
         {440, 220, 50, 20}},
        {"top left moved in", RectLayout::At(TopLeft, {20, 30}, {10, 10}), {120, 80, 10, 10}},
        {"stretch with a margin", RectLayout::Stretch(5), {105, 55, 390, 190}},
        {"pivot other than the anchor",
         RectLayout::At(Left, {0, 0}, {40, 40}, {0, 0.5f}),
         {100, 130, 40, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.layout.Resolve(parent), c.expected) << c.name;
    }
}

TEST_F(CanvasFixture, NestedLayoutsFollowTheirParentsAndAClonePlacedElsewhereKeepsItsLayout) {
    GameObject& panel = Node(*root, "Panel", RectLayout::At(TopLeft, {100, 100}, {200, 200}));
    Image& inner = AddImage(panel, "Inner", RectLayout::At(BottomRight, {0, 0}, {50, 50}), Color::White());
    // The panel ends at 300 both ways, so a box of 50 in its corner starts at 250.
    EXPECT_EQ(inner.Rect(), (ScreenRect{250, 250, 50, 50}));

    GameObject& other = Node(*root, "Other", RectLayout::At(TopLeft, {400, 0}, {100, 100}));
    GameObject& template_ = world.CreateAsset("Template");
    template_.AddComponent<RectLayout>(RectLayout::At(BottomRight, {0, 0}, {50, 50}));
    template_.AddComponent<Image>();
    GameObject& clone = world.Instantiate(template_, &other);
    // The new parent spans 400 to 500 across and 0 to 100 down, so its corner (500, 100) less 50
    // each way gives (450, 50).
    EXPECT_EQ(clone.GetComponent<Image>()->Rect(), (ScreenRect{450, 50, 50, 50}))
        << "the clone sits in the bottom right corner of its new parent";
}

TEST_F(CanvasFixture, HitTestFindsTheTopmostVisibleTargetAndSkipsInactiveAndNonTargets) {
    Image& back = AddImage(*root, "Back", RectLayout::Stretch(), Color::Black());
    Button& button =
        AddButton(*root, "Button", RectLayout::At(Center, {0, 0}, {100, 50}), Color::White(), "OK");
    Image& overlay = AddImage(*root, "Overlay", RectLayout::At(Center, {0, 0}, {20, 20}), Color::Clear());
    // Added last, the overlay lies on top at the centre, from 390 to 410 across, and would catch
    // the hit at (400, 300) if it were a target.
    overlay.RaycastTarget = false;

    EXPECT_EQ(canvas->HitTest({10, 10}), &back.GetGameObject());
    EXPECT_EQ(canvas->HitTest({400, 300}), &button.GetGameObject())
        << "its label and the overlay do not catch";
    // The button covers 350 up to but not including 450, so neighbours that share an edge cannot
    // both claim a point on it.
    EXPECT_EQ(canvas->HitTest({449, 300}), &button.GetGameObject());
    EXPECT_EQ(canvas->HitTest({450, 300}), &back.GetGameObject()) << "the right edge is outside";

    button.GetGameObject().SetActive(false);
    EXPECT_EQ(canvas->HitTest({400, 300}), &back.GetGameObject());
    // HitTest names the topmost target, here the back image, while PointerTargetAt wants an object
    // that takes pointer events.
    EXPECT_EQ(canvas->PointerTargetAt({400, 300}), nullptr) << "an image alone receives nothing";
    EXPECT_EQ(canvas->HitTest({900, 300}), nullptr) << "off the screen";
}

TEST_F(CanvasFixture, AClickNeedsDownAndUpOverTheSameButtonAndOnlyWhileInteractable) {
    Button& button =
        AddButton(*root, "Button", RectLayout::At(Center, {0, 0}, {100, 50}), Color::White(), "OK");
    int clicks = 0, downs = 0, ups = 0;
    auto onClick = [&] {
        ++clicks;
    };
    auto onDown = [&] {
        ++downs;
    };
    auto onUp = [&] {
        ++ups;
    };
    button.Clicked.Subscribe(Delegate<void()>::FromCallable(&onClick));
    button.PointerPressed.Subscribe(Delegate<void()>::FromCallable(&onDown));
    button.PointerReleased.Subscribe(Delegate<void()>::FromCallable(&onUp));

    Press({400, 300});
    EXPECT_TRUE(button.IsPressed());
    // The release may move as long as it stays on the button, which covers 350 to 450 across and
    // 275 to 325 down.
    Lift({410, 305});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());

    Press({400, 300});
    // The press stays tied to the button after the pointer leaves it. That is why the release is
    // still reported there, while the click also needs the pointer to be over it.
    Move({10, 10});
    Lift({10, 10});
    EXPECT_EQ(clicks, 1) << "released away from the button";
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2) << "the release still reaches the pressed button";

    button.Interactable = false;
    Press({400, 300});
    Lift({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2);
}

TEST_F(CanvasFixture, APressedControlThatBecomesInactiveIsReleasedAndDrawingSkipsHiddenWidgets) {
    Button& button =
        AddButton(*root, "Button", RectLayout::At(Center, {0, 0}, {100, 50}), Color::White(), "OK");
    AddImage(*root, "Hidden", RectLayout::Stretch(), Color::Black()).GetGameObject().SetActive(false);
    int clicks = 0;
    auto onClick = [&] {
        ++clicks;
    };
    button.Clicked.Subscribe(Delegate<void()>::FromCallable(&onClick));

    Press({400, 300});
    // Deactivation ends the press at once, with no frame in between, and activating the button
    // again does not bring it back.
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(button.IsPressed());
    button.GetGameObject().SetActive(true);
    Lift({400, 300});
    EXPECT_EQ(clicks, 0) << "the press ended when the button went away";

    int widgets = 0;
    canvas->ForEachVisibleWidget([&](const Widget& w) {
        ++widgets;
        EXPECT_TRUE(w.IsVisible());
    });
    EXPECT_EQ(widgets, 2) << "the button and its label";
}

TEST_F(CanvasFixture, TheFramesPointerEventsAreDeliveredByTheCanvasFrameStep) {
    Button& button =
        AddButton(*root, "Button", RectLayout::At(Center, {0, 0}, {100, 50}), Color::White(), "OK");
    int clicks = 0;
    auto onClick = [&] {
        ++clicks;
    };
    button.Clicked.Subscribe(Delegate<void()>::FromCallable(&onClick));
    InputState& input = world.Get<InputState>();
    input.PointerDown(InputState::MousePointerId, {400, 300});
    // Down and up fall in the same frame, so both must be kept and delivered in order for a click
    // to come out.
    input.PointerUp(InputState::MousePointerId, {400, 300});
    world.Step(1.0f / 30);
    // Starts a new input frame, so the second step does not deliver the first one's events again.
    input.BeginFrame();
    world.Step(1.0f / 30);
    EXPECT_EQ(clicks, 1) << "delivered once, in the frame they happened";
}

} // namespace

namespace {

TEST_F(CanvasFixture, AVerticalStackPlacesActiveChildrenOneUnderAnotherAtOnce) {
    GameObject& list = Node(*root, "List", RectLayout::At(TopLeft, {0, 0}, {300, 500}));
    VerticalStack& stack = list.AddComponent<VerticalStack>();
    stack.Padding = 5;
    stack.Spacing = 10;
    Image& first = AddImage(list, "First", RectLayout::At(Top, {0, 0}, {100, 40}), Color::White());
    Image& second = AddImage(list, "Second", RectLayout::At(Top, {0, 0}, {100, 60}), Color::White());
    Image& third = AddImage(list, "Third", RectLayout::At(Top, {0, 0}, {100, 20}), Color::White());
    EXPECT_EQ(first.Rect().y, 5);
    // Each row starts below the one before plus the spacing: 5 + 40 + 10 = 55, then 55 + 60 + 10 =
    // 125.
    EXPECT_EQ(second.Rect().y, 55);
    EXPECT_EQ(third.Rect().y, 125);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(third.Rect().y, 55) << "a hidden row leaves no gap";
}

// A panel laid out for more room than the canvas gives keeps its arrangement and is drawn smaller
// in proportion, presses included; with room enough it is laid out as before.
TEST_F(CanvasFixture, AShrinkToFitDrawsItsSubtreeSmallerOnlyWhereItLacksRoom) {
    GameObject& panel = Node(*root, "Panel", RectLayout::Stretch());
    // The size is the room the content needs. The scale is the smaller of the two ratios, 800 /
    // 1000 = 0.8 and 600 / 600 = 1, so 0.8 wins.
    ShrinkToFit& fit = panel.AddComponent<ShrinkToFit>(Vec2{1000, 600});
    GameObject& frame = Node(panel, "Frame", RectLayout::At(Center, {0, 0}, {1000, 600}));
    Button& button =
        AddButton(frame, "Button", RectLayout::At(TopLeft, {100, 50}, {200, 100}), Color::White());
    GameObject& list = Node(frame, "List", RectLayout::At(TopLeft, {500, 0}, {300, 400}));
    list.AddComponent<VerticalStack>();
    Node(list, "First", RectLayout::At(TopLeft, {0, 0}, {100, 40}));
    GameObject& second = Node(list, "Second", RectLayout::At(TopLeft, {0, 0}, {100, 40}));

    // 800 across for 1000: drawn at 0.8, centred down the canvas.
    EXPECT_EQ(RectOf(panel), (ScreenRect{0, 0, 800, 600}));
    EXPECT_FLOAT_EQ(LayoutUnitOf(panel), 1.0f);
    // The height shrinks to 600 * 0.8 = 480, which leaves (600 - 480) / 2 = 60 above. The button
    // then sits at 100 * 0.8 = 80 across and 60 + 50 * 0.8 = 100 down.
    EXPECT_EQ(RectOf(frame), (ScreenRect{0, 60, 800, 480}));
    EXPECT_EQ(button.Rect(), (ScreenRect{80, 100, 160, 80}));
    EXPECT_FLOAT_EQ(LayoutUnitOf(button.GetGameObject()), 0.8f);
    // The stack's padding and spacing shrink with it.
    EXPECT_EQ(RectOf(second), (ScreenRect{400, 60 + 0.8f * 60, 80, 32}));
    // Goes the other way, from screen to layout units: 80 / 0.8 = 100 and 100 / 0.8 = 125.
    EXPECT_EQ(ToLayoutPoint(panel, {80, 100}), (Vec2{100, 125}));
    EXPECT_EQ(canvas->HitTest({85, 105}), &button.GetGameObject());
    // The drawn button ends at 80 + 160 = 240. At full size it would reach 300, so this point
    // tells the two apart.
    EXPECT_EQ(canvas->HitTest({250, 105}), nullptr);

    fit.MinimumSize = {600, 500};
    // At scale 1 the frame is wider than the canvas and hangs over equally on both sides: (800 -
    // 1000) / 2 = -100.
    EXPECT_EQ(RectOf(frame), (ScreenRect{-100, 0, 1000, 600}));
    EXPECT_FLOAT_EQ(LayoutUnitOf(button.GetGameObject()), 1.0f);

    // Allowed to grow, it does so only as far as the room lets: 600 down for 500 is 1.2, not 1.5.
    fit.MaximumScale = 1.5f;
    EXPECT_FLOAT_EQ(LayoutUnitOf(button.GetGameObject()), 1.2f);
    const ScreenRect grown = button.Rect();
    // At 1.2 the frame is 1200 by 720, so it starts at (-200, -60). The button then covers -80 to
    // 160 across and 0 to 120 down, which takes in the hit at (150, 20).
    EXPECT_NEAR(grown.x, -200 + 1.2f * 100, 0.01f);
    EXPECT_NEAR(grown.y, -60 + 1.2f * 50, 0.01f);
    EXPECT_NEAR(grown.width, 240, 0.01f);
    EXPECT_EQ(canvas->HitTest({150, 20}), &button.GetGameObject());
    // Now the cap is below the 1.2 the room allows, so the cap decides.
    fit.MaximumScale = 1.1f;
    EXPECT_FLOAT_EQ(LayoutUnitOf(button.GetGameObject()), 1.1f);
}

} // namespace
