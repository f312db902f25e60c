#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <imgui.h>
#include <map>
#include <string>
#include <vector>

#include "desktop/RectOverlap.h"
#include "desktop/UiDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "ui/GameHUDPanel.h"
#include "ui/GameSceneFixture.h"
#include "ui/OfferPanel.h"
#include "ui/OfferRouter.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsRouter.h"
#include "ui/UpgradeShopPanel.h"
#include "ui/UpgradeShopRouter.h"

namespace {

using engine::ui::Color;
using engine::ui::ScreenRect;
using engine::ui::Text;
using engine::ui::Widget;
using engine::ui::WidgetKind;

// The window sizes every panel is laid out for, lying and standing.
constexpr float WindowSizes[][2] = {{640, 360},   {800, 600},  {1280, 720}, {1600, 900},
                                    {1920, 1080}, {720, 1280}, {1080, 1920}};
// The smallest and the largest UI scale the settings offer.
constexpr float UiScales[] = {1.0f, 1.5f};

// WCAG's relative luminance of an sRGB colour, and the contrast of two of them.
float Luminance(Color c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a),
            1.0f};
}

TEST(ContrastTest, MatchesTheStandardsFigures) {
    EXPECT_NEAR(Contrast(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(Contrast(Color::Rgba(118, 118, 118), Color::White()), 4.54f, 0.01f);
    // The upgrade row's old green on brown.
    EXPECT_LT(Contrast(Color::Rgba(0, 128, 0), Color::Rgba(95, 70, 45)), 4.5f);
}

// The panels laid out at each window size with the game's own font, as the window draws them.
class PanelTextsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        _imgui = ImGui::CreateContext();
        _font =
            ImGui::GetIO().Fonts->AddFontFromFileTTF("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                     48.0f, nullptr, engine::UiDrawer::GlyphRanges());
        ASSERT_NE(_font, nullptr) << "the game's font (fonts-dejavu-core)";
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    void TearDown() override {
        ImGui::DestroyContext(_imgui);
        GameSceneFixture::TearDown();
    }

    // Each screen a player meets, opened in turn: `check` looks at the panel on top (its root).
    void ForEachScreen(const std::function<void(const std::string&, const engine::GameObject&)>& check) {
        context->PlayerModel->ActiveDigToolTimeLeft = 45;
        Coins() = 12345;
        Wood() = 999;
        Frame();
        check("the HUD", ui->GetPanel<GameHUDPanel>()->GetGameObject());

        context->SawmillsModel->AccumulateResource(100.0f, 1);
        context->UpgradeShopRouter->Navigate();
        Frame();
        ASSERT_EQ(ui->GetPanel<UpgradeShopPanel>()->Rows().size(), 4u);
        check("the upgrade shop", ui->GetPanel<UpgradeShopPanel>()->GetGameObject());
        context->UpgradeShopRouter->Close();

        for (int kind = 0; kind < 5; ++kind) {
            OfferRouter& offers = *context->OfferRouter;
            offers.Kind = static_cast<OfferKind>(kind);
            offers.Amount = 90;
            offers.Navigate();
            Frame();
            check(fmt::format("the offer of kind {0}", kind), ui->GetPanel<OfferPanel>()->GetGameObject());
            offers.Close();
        }

        context->SettingsRouter->Navigate();
        Frame();
        SettingsPanel& settings = *ui->GetPanel<SettingsPanel>();
        check("the settings", settings.GetGameObject());
        settings.GetParts().resetButton->Clicked.Raise();
        Frame();
        ASSERT_TRUE(settings.IsConfirmationShown());
        check("the reset question", *settings.GetParts().confirmation);
        context->SettingsRouter->Close();
        Frame();
    }

    // Lays the canvas out for a window at a UI scale, as the window does.
    void LayOut(const float (&size)[2], float uiScale) {
        Canvas().SetUiScale(uiScale);
        engine::UiDrawer::LayOut(Canvas(), {0, 0, size[0], size[1]});
    }

    // The visible widgets of the canvas, in drawing order.
    std::vector<const Widget*> Drawn() {
        std::vector<const Widget*> widgets;
        Canvas().ForEachVisibleWidget([&](const Widget& widget) { widgets.push_back(&widget); });
        return widgets;
    }
    static bool Under(const engine::GameObject& object, const engine::GameObject& root) {
        for (const engine::GameObject* o = &object; o; o = o->Parent()) {
            if (o == &root) {
                return true;
            }
        }
        return false;
    }
    ScreenRect Bounds(const Text& text, float* size = nullptr) {
        return engine::UiDrawer::TextBounds(text, *_font, size);
    }

    // What lies behind `point` when the widgets before `index` are drawn over `behind` (the world).
    static Color Backdrop(const std::vector<const Widget*>& drawn, std::size_t index, Vec2 point,
                          Color behind) {
        Color colour = behind;
        for (std::size_t i = 0; i < index; ++i) {
            const Widget& w = *drawn[i];
            if (!w.Rect().Contains(point)) {
                continue;
            }
            switch (w.Kind()) {
            case WidgetKind::Image:
            case WidgetKind::InputField:
                colour = Over(w.GetColor(), colour);
                break;
            case WidgetKind::Button:
                colour = Over(static_cast<const engine::ui::Button&>(w).DrawColor(), colour);
                break;
            case WidgetKind::Slider: {
                const auto& slider = static_cast<const engine::ui::Slider&>(w);
                colour = Over(w.GetColor(), colour);
                if (slider.FillRect().Contains(point)) {
                    colour = Over(slider.FillColor, colour);
                }
                break;
            }
            default:
                break;
            }
        }
        return colour;
    }

    ImGuiContext* _imgui = nullptr;
    ImFont* _font = nullptr;
};

// No two texts of a screen are drawn over each other, and each stays inside the window, at every
// window size the game is laid out for and at the smallest and largest UI scale; nor does any
// other part of a screen leave the window.
TEST_F(PanelTextsTest, NoTwoTextsOfAScreenOverlapAtAnyWindowSizeOrUiScale) {
    for (const float uiScale : UiScales) {
        for (const auto& size : WindowSizes) {
            SCOPED_TRACE(fmt::format("{0}x{1} at {2}%", size[0], size[1], uiScale * 100));
            LayOut(size, uiScale);
            ForEachScreen([&](const std::string& screen, const engine::GameObject& root) {
                const ScreenRect canvas = Canvas().Rect();
                auto inside = [&](const ScreenRect& r) {
                    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= canvas.width + 0.5f &&
                           r.y + r.height <= canvas.height + 0.5f;
                };
                std::vector<const Text*> texts;
                for (const Widget* widget : Drawn()) {
                    if (!Under(widget->GetGameObject(), root)) {
                        continue;
                    }
                    EXPECT_TRUE(inside(widget->Rect()))
                        << screen << ": " << widget->GetGameObject().Name() << " leaves the window";
                    const auto* text = dynamic_cast<const Text*>(widget);
                    if (text && !text->PlainText().empty()) {
                        texts.push_back(text);
                    }
                }
                EXPECT_GE(texts.size(), 3u) << screen;
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    const ScreenRect a = Bounds(*texts[i]);
                    EXPECT_TRUE(inside(a)) << screen << ": " << texts[i]->PlainText() << " leaves the window";
                    for (std::size_t j = i + 1; j < texts.size(); ++j) {
                        EXPECT_FALSE(Overlap(a, Bounds(*texts[j])))
                            << screen << ": \"" << texts[i]->PlainText() << "\" and \""
                            << texts[j]->PlainText() << "\" are drawn over each other";
                    }
                }
            });
        }
    }
}

// A larger UI scale draws every screen's texts larger, as far as the window lets it: never smaller
// than at 100 %, and clearly larger where there is room.
TEST_F(PanelTextsTest, TheUiScaleDrawsEveryScreenLargerAsFarAsTheWindowLets) {
    // The median height in window pixels of each screen's texts.
    auto measure = [&](const float(&size)[2], float uiScale) {
        LayOut(size, uiScale);
        std::map<std::string, float> heights;
        ForEachScreen([&](const std::string& screen, const engine::GameObject& root) {
            std::vector<float> sizes;
            for (const Widget* widget : Drawn()) {
                const auto* text = dynamic_cast<const Text*>(widget);
                // A counter caught in its bump is left out: it is drawn larger for a moment.
                if (text && Under(text->GetGameObject(), root) && !text->PlainText().empty() &&
                    text->GetTransform().LossyScale().x == 1.0f) {
                    float fontSize = 0.0f;
                    Bounds(*text, &fontSize);
                    sizes.push_back(fontSize * Canvas().PixelsPerUnit());
                }
            }
            std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
            heights[screen] = sizes.empty() ? 0.0f : sizes[sizes.size() / 2];
        });
        return heights;
    };
    struct Case {
        float size[2];
        // How much larger the HUD, the settings and the shop must be drawn at 150 % than at 100 %.
        float hud;
        float settings;
        float shop;
    };
    for (const Case& c : {Case{{1280, 720}, 1.25f, 1.3f, 1.05f}, Case{{720, 1280}, 1.3f, 1.4f, 1.3f},
                          Case{{800, 600}, 1.25f, 1.05f, 1.0f}, Case{{1920, 1080}, 1.25f, 1.3f, 1.05f}}) {
        SCOPED_TRACE(fmt::format("{0}x{1}", c.size[0], c.size[1]));
        const std::map<std::string, float> normal = measure(c.size, 1.0f);
        const std::map<std::string, float> large = measure(c.size, 1.5f);
        for (const auto& [screen, height] : normal) {
            EXPECT_GE(large.at(screen), height * 0.999f) << screen;
            EXPECT_LE(large.at(screen), height * 1.501f) << screen;
        }
        EXPECT_GE(large.at("the HUD"), normal.at("the HUD") * c.hud);
        EXPECT_GE(large.at("the settings"), normal.at("the settings") * c.settings);
        EXPECT_GE(large.at("the upgrade shop"), normal.at("the upgrade shop") * c.shop);
    }

    // A standing window at 100 % has room to spare beside the shop: its texts are drawn larger
    // there, against the rest of the UI, than in a wide window where the shop fills the room.
    auto shopInUnits = [&](const float(&size)[2]) {
        return measure(size, 1.0f).at("the upgrade shop") / Canvas().PixelsPerUnit();
    };
    EXPECT_GE(shopInUnits({720, 1280}), shopInUnits({1280, 720}) * 1.1f);
}

// The shop follows the window while it is open: stood up at 150 % it turns narrow, each row's
// buttons under its texts with nothing drawn over another and down still going from buy to buy;
// laid down again, every part is back where it was.
TEST_F(PanelTextsTest, TheShopRearrangesItsOpenRowsWhenTheWindowTurns) {
    LayOut({1280, 720}, 1.0f);
    // Every price within reach: only a button that can be pressed takes the focus.
    Coins() = 5000;
    context->SawmillsModel->AccumulateResource(100.0f, 1);
    context->UpgradeShopRouter->Navigate();
    Frame();
    const UpgradeShopPanel& shop = *ui->GetPanel<UpgradeShopPanel>();
    ASSERT_EQ(shop.Rows().size(), 4u);
    auto rects = [&] {
        std::vector<ScreenRect> all;
        for (const Widget* widget : Drawn()) {
            if (Under(widget->GetGameObject(), shop.GetGameObject())) {
                all.push_back(widget->Rect());
            }
        }
        return all;
    };
    const std::vector<ScreenRect> wide = rects();
    ASSERT_GT(wide.size(), 4u * 6u);
    EXPECT_FALSE(shop.IsNarrow());

    LayOut({720, 1280}, 1.5f);
    Frame();
    ASSERT_TRUE(shop.IsNarrow());
    std::vector<const Text*> texts;
    for (const Widget* widget : Drawn()) {
        const auto* text = dynamic_cast<const Text*>(widget);
        if (text && Under(text->GetGameObject(), shop.GetGameObject()) && !text->PlainText().empty()) {
            texts.push_back(text);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(Bounds(*texts[i]), Bounds(*texts[j])))
                << "\"" << texts[i]->PlainText() << "\" and \"" << texts[j]->PlainText() << "\"";
        }
    }
    std::vector<Widget*> controls;
    engine::ui::FocusNavigator::CollectFocusable(shop.GetGameObject(), controls);
    for (std::size_t i = 0; i < shop.Rows().size(); ++i) {
        SCOPED_TRACE(fmt::format("row {0}", i));
        const UpgradeItemSubPanel::Parts& row = shop.Rows()[i]->GetParts();
        const ScreenRect buy = row.upgradeBuyButton->Rect();
        const ScreenRect free = row.upgradeFreeButton->Rect();
        // The buttons share a line under every text of their row.
        EXPECT_EQ(buy.y, free.y);
        EXPECT_LT(buy.x + buy.width, free.x);
        for (const Text* text : {row.itemUpgradeDescriptionText, row.itemLevelText, row.itemProfitText}) {
            EXPECT_LE(Bounds(*text).y + Bounds(*text).height, buy.y) << text->PlainText();
        }
        EXPECT_EQ(engine::ui::FocusNavigator::Neighbour(controls, *row.upgradeBuyButton, {1, 0}),
                  row.upgradeFreeButton);
        if (i + 1 < shop.Rows().size()) {
            EXPECT_EQ(engine::ui::FocusNavigator::Neighbour(controls, *row.upgradeBuyButton, {0, 1}),
                      shop.Rows()[i + 1]->GetParts().upgradeBuyButton);
        }
    }

    LayOut({1280, 720}, 1.0f);
    Frame();
    EXPECT_FALSE(shop.IsNarrow());
    EXPECT_EQ(rects(), wide);
}

// Every text reads at WCAG's 4.5:1 against what is drawn behind it, over the brightest and the
// darkest world the translucent parts may let through.
TEST_F(PanelTextsTest, EveryTextContrastsWithWhatLiesBehindIt) {
    for (const auto& size : WindowSizes) {
        SCOPED_TRACE(fmt::format("{0}x{1}", size[0], size[1]));
        engine::UiDrawer::LayOut(Canvas(), {0, 0, size[0], size[1]});
        ForEachScreen([&](const std::string& screen, const engine::GameObject& root) {
            const std::vector<const Widget*> drawn = Drawn();
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const auto* text = dynamic_cast<const Text*>(drawn[i]);
                if (!text || !Under(text->GetGameObject(), root) || text->PlainText().empty()) {
                    continue;
                }
                const ScreenRect b = Bounds(*text);
                const Vec2 points[] = {
                    b.Center(), {b.x + 2, b.y + 2}, {b.x + b.width - 2, b.y + b.height - 2}};
                for (const engine::ui::TextRun& run : text->Runs()) {
                    const Color ink = run.color.value_or(text->GetColor());
                    for (const Color behind : {Color::White(), Color::Black()}) {
                        for (const Vec2 p : points) {
                            const float contrast = Contrast(ink, Backdrop(drawn, i, p, behind));
                            EXPECT_GE(contrast, 4.5f)
                                << screen << ": \"" << run.text << "\" of \"" << text->PlainText() << "\"";
                        }
                    }
                }
            }
        });
    }
}

// On the smallest window the HUD's figures (level, experience, counters, timer) are still drawn
// at least 9 pixels high.
TEST_F(PanelTextsTest, TheHUDsFiguresReadOnTheSmallestWindow) {
    engine::UiDrawer::LayOut(Canvas(), {0, 0, 640, 360});
    context->PlayerModel->ActiveDigToolTimeLeft = 45;
    Coins() = 12345;
    Frame();
    const ImFontGlyph* zero = _font->FindGlyph('0');
    ASSERT_NE(zero, nullptr);
    const engine::GameObject& hud = ui->GetPanel<GameHUDPanel>()->GetGameObject();
    int figures = 0;
    for (const Widget* widget : Drawn()) {
        const auto* text = dynamic_cast<const Text*>(widget);
        if (!text || !Under(text->GetGameObject(), hud) || text->PlainText().empty()) {
            continue;
        }
        float fontSize = 0.0f;
        Bounds(*text, &fontSize);
        const float digitHeight =
            (zero->Y1 - zero->Y0) * fontSize / _font->FontSize * Canvas().PixelsPerUnit();
        EXPECT_GE(digitHeight, 9.0f) << text->GetGameObject().Name() << " \"" << text->PlainText() << "\"";
        ++figures;
    }
    EXPECT_GE(figures, 5);
}

} // namespace
