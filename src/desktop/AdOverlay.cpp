#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <imgui.h>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdTypes.h"

namespace engine {
namespace {

constexpr ImGuiWindowFlags FixedWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

constexpr ImU32 BadgeFill = IM_COL32(255, 204, 0, 255);
constexpr ImU32 BadgeText = IM_COL32(30, 30, 30, 255);
constexpr const char* Advertiser = "Timber Isles Premium Axes";

// A countdown shows whole seconds, rounded up: "1 s" until the very end, never "0 s" while it runs.
int WholeSeconds(float seconds) {
    return std::max(static_cast<int>(std::ceil(seconds)), 1);
}

// Draws text of `size` pixels; `anchor` says which point of the text lies at `at` (0.5: its centre).
ImVec2 Text(ImDrawList& draw, ImFont& font, float size, ImVec2 at, ImVec2 anchor, ImU32 colour,
            const std::string& text) {
    const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
    draw.AddText(&font, size, {at.x - extent.x * anchor.x, at.y - extent.y * anchor.y}, colour, text.c_str());
    return extent;
}

// The yellow "TEST AD" mark real networks put on their test ads; returns its size.
ImVec2 TestAdBadge(ImDrawList& draw, ImFont& font, float size, ImVec2 topLeft) {
    const std::string label = "TEST AD";
    const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, label.c_str());
    const ImVec2 padding{size * 0.45f, size * 0.2f};
    const ImVec2 end{topLeft.x + extent.x + 2 * padding.x, topLeft.y + extent.y + 2 * padding.y};
    draw.AddRectFilled(topLeft, end, BadgeFill, size * 0.25f);
    draw.AddText(&font, size, {topLeft.x + padding.x, topLeft.y + padding.y}, BadgeText, label.c_str());
    return {end.x - topLeft.x, end.y - topLeft.y};
}

void DrawBanner(ImFont& font, const ui::ScreenRect& banner) {
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    const ImVec2 min{banner.x, banner.y};
    const ImVec2 max{banner.x + banner.width, banner.y + banner.height};
    draw.AddRectFilled(min, max, IM_COL32(250, 248, 236, 255));
    draw.AddLine(min, {max.x, min.y}, IM_COL32(170, 160, 130, 255), 1.0f);
    const float badgeSize = banner.height * 0.34f;
    const float badgeHeight = badgeSize * 1.4f;
    const float margin = (banner.height - badgeHeight) * 0.5f;
    const ImVec2 badge = TestAdBadge(draw, font, badgeSize, {min.x + margin, min.y + margin});
    // Centred in what the badge leaves, so a narrow window never puts the name under the badge.
    const float left = min.x + margin + badge.x;
    const float textSize = std::min(banner.height * 0.42f, (max.x - left) / 16.0f);
    Text(draw, font, textSize, {(left + max.x) * 0.5f, (min.y + max.y) * 0.5f}, {0.5f, 0.5f},
         IM_COL32(40, 40, 40, 255), Advertiser);
}

// The control that ends the ad, top right as real networks place it: a grey countdown until the
// ad may be closed, then a white button.
void DrawCloseControl(sdk::AdNetwork& network, ImFont& font, float unit, float width) {
    const sdk::AdScreenState& screen = network.Screen();
    const bool video = screen.fullScreenType == sdk::AdType::RewardedVideo;
    const sdk::AdNetworkSettings& settings = network.Settings();
    const float closableAfter =
        video ? settings.rewardedVideoClosableAfter : settings.interstitialClosableAfter;
    std::string label;
    if (!screen.canClose) {
        label = fmt::format("Close in {0} s", WholeSeconds(closableAfter - screen.elapsed));
    } else {
        label = video && screen.TimeLeft() > 0 ? "Close (no reward)" : "Close";
    }
    const float size = 24.0f * unit;
    const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, label.c_str());
    const ImVec2 padding{size * 0.8f, size * 0.5f};
    // Room for the cross once the ad may be closed.
    const float cross = screen.canClose ? extent.y * 0.56f + padding.x * 0.5f : 0.0f;
    const ImVec2 buttonSize{extent.x + 2 * padding.x + cross, extent.y + 2 * padding.y};
    const ImVec2 at{width - buttonSize.x - 20.0f * unit, 20.0f * unit};
    ImGui::SetCursorScreenPos(at);
    const bool clicked = ImGui::InvisibleButton("##close", buttonSize) && screen.canClose;
    const bool hovered = ImGui::IsItemHovered() && screen.canClose;
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    const ImU32 fill = !screen.canClose ? IM_COL32(90, 96, 110, 255)
                       : hovered        ? IM_COL32(255, 236, 140, 255)
                                        : IM_COL32(255, 255, 255, 255);
    const ImU32 text = screen.canClose ? IM_COL32(20, 20, 20, 255) : IM_COL32(215, 220, 230, 255);
    draw.AddRectFilled(at, {at.x + buttonSize.x, at.y + buttonSize.y}, fill, buttonSize.y * 0.5f);
    draw.AddText(&font, size, {at.x + padding.x, at.y + padding.y}, text, label.c_str());
    if (screen.canClose) {
        // The cross every close button carries, after the word.
        const float arm = extent.y * 0.28f;
        const ImVec2 centre{at.x + buttonSize.x - padding.x * 0.5f - arm, at.y + buttonSize.y * 0.5f};
        draw.AddLine({centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm}, text, 3.0f * unit);
        draw.AddLine({centre.x - arm, centre.y + arm}, {centre.x + arm, centre.y - arm}, text, 3.0f * unit);
    }
    if (clicked) {
        network.CloseFullScreenAd();
    }
}

void DrawFullScreen(sdk::AdNetwork& network, ImFont& font, float width, float height) {
    const sdk::AdScreenState& screen = network.Screen();
    const bool video = screen.fullScreenType == sdk::AdType::RewardedVideo;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::SetNextWindowBgAlpha(0.0f);
    // The window only takes the player's input; the ad is drawn over the panels, which the
    // foreground list holds as well.
    ImGui::Begin("##advert", nullptr, FixedWindow);
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    // Sizes are set for 720 lines and follow the window's shorter side, as the panels do.
    const float unit = std::max(std::min(width, height) / 720.0f, 0.5f);
    draw.AddRectFilled({0, 0}, {width, height}, IM_COL32(24, 30, 44, 255));
    TestAdBadge(draw, font, 26.0f * unit, {20.0f * unit, 20.0f * unit});
    const float x = width * 0.5f;
    float y = height * 0.36f;
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    const ImU32 grey = IM_COL32(190, 198, 212, 255);
    y += Text(draw, font, 44.0f * unit, {x, y}, {0.5f, 0.0f}, white,
              video ? "Rewarded video" : "Advertisement")
             .y;
    y += 12.0f * unit;
    y += Text(draw, font, 30.0f * unit, {x, y}, {0.5f, 0.0f}, IM_COL32(255, 204, 0, 255), Advertiser).y;
    y += 28.0f * unit;
    y += Text(draw, font, 22.0f * unit, {x, y}, {0.5f, 0.0f}, grey,
              "This is a test ad: no real advert is shown")
             .y;
    y += 36.0f * unit;
    const std::string left = video ? fmt::format("Reward in {0} s", WholeSeconds(screen.TimeLeft()))
                                   : fmt::format("Ends in {0} s", WholeSeconds(screen.TimeLeft()));
    y += Text(draw, font, 26.0f * unit, {x, y}, {0.5f, 0.0f}, white, left).y;
    // How far the ad has run, as a video player shows it.
    const float barWidth = std::min(width * 0.6f, 480.0f * unit);
    const ImVec2 bar{x - barWidth * 0.5f, y + 18.0f * unit};
    const float barHeight = 8.0f * unit;
    const float done = screen.duration > 0 ? std::min(screen.elapsed / screen.duration, 1.0f) : 1.0f;
    draw.AddRectFilled(bar, {bar.x + barWidth, bar.y + barHeight}, IM_COL32(70, 78, 96, 255),
                       barHeight * 0.5f);
    draw.AddRectFilled(bar, {bar.x + barWidth * done, bar.y + barHeight}, IM_COL32(255, 204, 0, 255),
                       barHeight * 0.5f);
    DrawCloseControl(network, font, unit, width);
    ImGui::End();
}

void DrawConsentDialog(sdk::AdNetwork& network, float width, float height) {
    ImGui::SetNextWindowPos({width * 0.5f, height * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::Begin("Your privacy", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    ImGui::TextUnformatted("May our advertising partners use your data to show you personalised ads?");
    if (ImGui::Button("Allow", {140, 44})) {
        network.AnswerConsentDialog(true);
    }
    ImGui::SameLine();
    if (ImGui::Button("Do not allow", {160, 44})) {
        network.AnswerConsentDialog(false);
    }
    ImGui::End();
}

} // namespace

bool AdOverlay::Draw(float width, float height, const ui::ScreenRect& banner) {
    const sdk::AdScreenState& screen = _network.Screen();
    ImFont& font = _font ? *_font : *ImGui::GetFont();
    if (banner.height > 0.0f) {
        DrawBanner(font, banner);
    }
    if (screen.fullScreenType != 0) {
        DrawFullScreen(_network, font, width, height);
    }
    if (screen.consentDialogShown) {
        DrawConsentDialog(_network, width, height);
    }
    return screen.fullScreenType != 0 || screen.consentDialogShown;
}

} // namespace engine
