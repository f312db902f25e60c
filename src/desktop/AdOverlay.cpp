#include "desktop/AdOverlay.h"

#include <fmt/format.h>
#include <imgui.h>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdTypes.h"

namespace engine {
namespace {

constexpr ImGuiWindowFlags kFixedWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings |
                                          ImGuiWindowFlags_NoBringToFrontOnFocus;

void CentredText(const std::string& text, float width) {
    float w = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::SetCursorPosX((width - w) * 0.5f);
    ImGui::TextUnformatted(text.c_str());
}

void DrawBanner(const sdk::AdNetwork& network, float width, float height) {
    const sdk::AdScreenState& screen = network.Screen();
    float bannerHeight = static_cast<float>(network.Settings().bannerHeight);
    float y = screen.bannerPosition == sdk::AdType::BannerTop ? 0.0f : height - bannerHeight;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled({0, y}, {width, y + bannerHeight}, IM_COL32(250, 250, 235, 235));
    const char* text = "Advertisement - Timber Isles Premium Axes";
    ImVec2 size = ImGui::CalcTextSize(text);
    draw->AddText({(width - size.x) * 0.5f, y + (bannerHeight - size.y) * 0.5f}, IM_COL32(60, 60, 60, 255),
                  text);
}

void DrawFullScreen(sdk::AdNetwork& network, float width, float height) {
    const sdk::AdScreenState& screen = network.Screen();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::Begin("##advert", nullptr, kFixedWindow);
    ImGui::SetCursorPosY(height * 0.35f);
    bool video = screen.fullScreenType == sdk::AdType::RewardedVideo;
    CentredText(video ? "Rewarded video" : "Advertisement", width);
    CentredText(fmt::format("{0:.0f} s", screen.TimeLeft()), width);
    if (screen.canClose) {
        ImGui::SetCursorPosX(width * 0.5f - 80);
        if (ImGui::Button(video && screen.TimeLeft() > 0 ? "Close (no reward)" : "Close", {160, 48})) {
            network.CloseFullScreenAd();
        }
    }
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

bool AdOverlay::Draw(float width, float height) {
    const sdk::AdScreenState& screen = _network.Screen();
    if (screen.bannerPosition != 0) {
        DrawBanner(_network, width, height);
    }
    if (screen.fullScreenType != 0) {
        DrawFullScreen(_network, width, height);
    }
    if (screen.consentDialogShown) {
        DrawConsentDialog(_network, width, height);
    }
    return screen.fullScreenType != 0 || screen.consentDialogShown;
}

} // namespace engine
