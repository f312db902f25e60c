/*
 * Holds three widgets it did not create and redraws them together: UpdateExperience writes the
 * level, the "experience/maximum" text and the slider's fraction in one call.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The player's level and the progress towards the next one.
class ExperienceSubPanel : public engine::Behaviour {
public:
    ExperienceSubPanel(engine::ui::Text* levelText, engine::ui::Text* experienceText,
                       engine::ui::Slider* progressSlider)
        : _levelText(levelText), _experienceText(experienceText), _progressSlider(progressSlider) {}
    // The copy still points at the source's widgets until RemapReferences swaps them.
    ExperienceSubPanel(const ExperienceSubPanel& other) = default;

    void UpdateExperience(int level, int experience, int maxExperience);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ui::Text* _levelText;
    engine::ui::Text* _experienceText;
    engine::ui::Slider* _progressSlider;
};
