/*
 * Drives UI widgets through two inputs: pointer events sent to a Canvas, and an InputState whose
 * address is put in the widget's Input field. The joystick reads both; the input field takes focus
 * from the canvas and its text from the InputState when the world steps. The slider, the rich text
 * parser and the InputState itself are called directly. Key edges and typed text belong to one
 * frame, so BeginFrame marks where the next one starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIBuilder.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::build;

namespace {

// Centre (100, 100) and half size 100, so at range 1 an offset of 100 is the full throw. Screen y
// grows downwards.
constexpr ScreenRect Stick{0, 0, 200, 200};

TEST(JoystickMathTest, DirectionIsTheOffsetOverTheThrowWithYUpClampedAndDeadZoned) {
    struct Case {
        Vec2 pointer;
        float range;
        float deadZone;
        Vec2 expected;
    };
    // The offset is divided by 100 times the range: (125, 100) at range 0.5 gives 25 / 50 = 0.5.
    // The last pointer, in the bottom right corner, gives (1, -1) of length 1.41, which is scaled
    // back to length 1.
    const Case cases[] = {
        {{150, 100}, 1.0f, 0.1f, {0.5f, 0.0f}}, // half way right
        {{100, 0}, 1.0f, 0.1f, {0.0f, 1.0f}},   // the top edge is straight up
        {{300, 100}, 1.0f, 0.1f, {1.0f, 0.0f}}, // beyond the throw: length 1
        {{105, 100}, 1.0f, 0.1f, {0.0f, 0.0f}}, // inside the dead zone
        {{125, 100}, 0.5f, 0.1f, {0.5f, 0.0f}}, // a shorter throw
        {{200, 200}, 1.0f, 0.1f, {0.70710677f, -0.70710677f}},
    };
    for (const Case& c : cases) {
        const Vec2 d = Joystick::DirectionFor(Stick, c.pointer, c.range, c.deadZone);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(JoystickMathTest, KeysAndTheGamepadDriveTheStickWhenNoPointerHoldsIt) {
    World world;
    GameObject& root = world.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    Joystick& stick = AddJoystick(root, "Stick", RectLayout::At(TopLeft, {0, 0}, {200, 200}), Color::White());
    InputState input;
    stick.Input = &input;

    EXPECT_FALSE(stick.IsPressed());
    // One letter key and one arrow key add into the same vector; (1, 1) is then scaled to length
    // 1.
    input.KeyDown(Key::W);
    input.KeyDown(Key::Right);
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_NEAR(stick.Direction().x, 0.70710677f, 1e-5f);
    EXPECT_NEAR(stick.Direction().y, 0.70710677f, 1e-5f);
    input.KeyUp(Key::W);
    input.KeyUp(Key::Right);

    input.SetGamepadStick({0.05f, 0.0f});
    EXPECT_FALSE(stick.IsPressed()) << "the gamepad's dead zone";
    input.SetGamepadStick({-0.5f, 0.0f});
    EXPECT_EQ(stick.Direction(), (Vec2{-0.5f, 0.0f}));

    // The pointer is 50 above the centre, hence 0.5 up. The gamepad value stays set meanwhile, so
    // it shows again once the pointer is released.
    canvas.Dispatch({0, PointerKind::Touch, PointerPhase::Down, {100, 50}});
    EXPECT_EQ(stick.Direction(), (Vec2{0.0f, 0.5f})) << "a pointer overrides the devices";
    canvas.Dispatch({0, PointerKind::Touch, PointerPhase::Up, {100, 50}});
    EXPECT_EQ(stick.Direction(), (Vec2{-0.5f, 0.0f}));
}

TEST(RichTextTest, ColourTagsSplitTheTextIntoRunsAndUnknownMarkupStaysText) {
    std::vector<TextRun> runs;
    ParseRichText("INCREASE FROM 1 TO <color=\"green\">2</color>", runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "INCREASE FROM 1 TO ");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, "2");
    EXPECT_EQ(runs[1].color, ParseColor("green"));

    // The parser replaces what the vector held. Eight hex digits are red, green, blue and alpha,
    // 0x80 being 128.
    ParseRichText("<color=#FF000080>a</color>b", runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, (Color::Rgba(255, 0, 0, 128)));

    // An unknown colour leaves both its opening and closing tag in the text. Known tags are
    // removed even when they are never closed.
    EXPECT_EQ(StripRichText("<color=nope>x</color> < 3"), "<color=nope>x</color> < 3");
    EXPECT_EQ(StripRichText("<color=red>un<color=blue>closed"), "unclosed");
}

TEST(SliderTest, ValuesOutsideTheRangeAreClampedAndNotANumberReadsZero) {
    World world;
    Slider& slider = world.CreateObject("Slider").AddComponent<Slider>();
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    slider.SetValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    slider.SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    // Moves the value off 0 first; otherwise a not-a-number that was merely ignored would still
    // read 0 and pass.
    slider.SetValue(0.5f);
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST(InputFieldTest, AClickFocusesTypedTextIsTakenWithinTheLimitAndEnterEndsTheEdit) {
    World world;
    GameObject& root = world.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    InputField& field = AddInputField(root, "Name", RectLayout::At(TopLeft, {0, 0}, {200, 40}), "name");
    InputState input;
    field.Input = &input;
    field.CharacterLimit = 4;
    std::string ended;
    auto onEnd = [&](std::string_view text) {
        ended = text;
    };
    field.EditEnded.Subscribe(Delegate<void(std::string_view)>::FromCallable(&onEnd));

    input.TypeText("ignored");
    world.Step(0.1f);
    EXPECT_EQ(field.Text(), "") << "not focused";

    canvas.Dispatch({0, PointerKind::Mouse, PointerPhase::Down, {10, 10}});
    canvas.Dispatch({0, PointerKind::Mouse, PointerPhase::Up, {10, 10}});
    EXPECT_TRUE(field.IsFocused());
    // A new frame drops the text typed before the click, which would otherwise fill the four
    // characters ahead of the new text.
    input.BeginFrame();
    input.TypeText("h\xC3\xA9llo");
    world.Step(0.1f);
    EXPECT_EQ(field.Text(), "h\xC3\xA9ll") << "four characters, the two-byte one whole";

    input.BeginFrame();
    // Both keys count in the same frame: the backspace removes the last letter before Enter hands
    // the text to EditEnded.
    input.KeyDown(Key::Backspace);
    input.KeyDown(Key::Enter);
    world.Step(0.1f);
    EXPECT_EQ(field.Text(), "h\xC3\xA9l");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, "h\xC3\xA9l");
}

TEST(InputStateTest, EdgesLastOneFrameAndOnlyFingersCountAsTouches) {
    InputState input;
    input.KeyDown(Key::Escape);
    EXPECT_TRUE(BackKeyWentDown(input));
    input.BeginFrame();
    EXPECT_FALSE(BackKeyWentDown(input));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    input.KeyDown(Key::Escape);
    EXPECT_FALSE(input.GetKeyDown(Key::Escape)) << "a held key does not go down again";

    // One mouse press, two finger presses and one release make the four events counted below; the
    // press with id 42 adds neither a touch nor an event.
    input.PointerDown(InputState::MousePointerId, {1, 1}, PointerKind::Mouse);
    input.PointerDown(0, {1, 1}, PointerKind::Touch);
    input.PointerDown(1, {2, 2}, PointerKind::Touch);
    EXPECT_EQ(input.TouchCount(), 2);
    input.PointerUp(0, {1, 1});
    input.PointerDown(42, {0, 0}, PointerKind::Touch);
    EXPECT_EQ(input.TouchCount(), 1) << "an id out of range is ignored";
    EXPECT_EQ(input.PointerEvents().size(), 4u);
}

} // namespace
