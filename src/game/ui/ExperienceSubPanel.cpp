#include "ui/ExperienceSubPanel.h"

#include <fmt/format.h>

void ExperienceSubPanel::UpdateExperience(int level, int experience, int maxExperience) {
    _levelText->SetText(fmt::format("{0}", level));
    _experienceText->SetText(fmt::format("{0}/{1}", experience, maxExperience));
    // A zero threshold gives no finite value; the slider keeps what it can.
    _progressSlider->SetValue(static_cast<float>(experience) / static_cast<float>(maxExperience));
}

void ExperienceSubPanel::RemapReferences(const engine::CloneMap& map) {
    _levelText = map.Map(_levelText);
    _experienceText = map.Map(_experienceText);
    _progressSlider = map.Map(_progressSlider);
}
