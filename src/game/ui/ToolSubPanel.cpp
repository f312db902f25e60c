/*
 * Turns seconds into the countdown's text; 3605 seconds wrap to 0 minutes and show "5".
 */
#include "ui/ToolSubPanel.h"

#include <fmt/format.h>

std::string ToolSubPanel::FormatTime(int seconds) {
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    return minutes <= 0 ? fmt::format("{0}", rest) : fmt::format("{0}:{1}", minutes, rest);
}

void ToolSubPanel::UpdateTime(int seconds) {
    _timerText->SetText(FormatTime(seconds));
}
