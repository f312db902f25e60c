/*
 * Builds the offer panel's object tree under an empty root: a shade, a tinted frame and, inside
 * the frame, the texts, icons and two buttons. Pointers to the widgets the panel changes later are
 * gathered in one Parts value, beside colours and sprite names listed by kind. The component is
 * added last, when Parts is complete.
 */
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UIBuilder.h"
#include "ui/OfferPanel.h"
#include "ui/PanelTemplates.h"

using namespace engine::ui;
using namespace engine::ui::build;

void BuildOfferPanelTemplate(engine::GameObject& root) {
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    // The frame with a margin round it.
    root.AddComponent<ShrinkToFit>(engine::Vec2{660.0f, 560.0f});
    AddImage(root, "Shade", RectLayout::Stretch(), Color::Rgba(0, 0, 0, 160));
    OfferPanel::Parts parts;

    // Frame: one tint per offer kind, in kind order.
    parts.frame = &AddImage(root, "Frame", RectLayout::At(Center, {0, 0}, {620, 520}), Color::White());
    // Deep enough that white texts read on each at 4.5:1 or better.
    parts.frameColors = {Color::Rgba(120, 90, 60), Color::Rgba(150, 105, 20), Color::Rgba(160, 100, 25),
                         Color::Rgba(50, 110, 70), Color::Rgba(60, 110, 170)};
    engine::GameObject& frame = parts.frame->GetGameObject();

    // Texts
    parts.titleText = &AddText(frame, "Title", RectLayout::At(Top, {0, 20}, {560, 60}), "", 44);
    parts.descriptionText =
        &AddText(frame, "Description", RectLayout::At(Center, {0, 40}, {560, 44}), "", 32);
    // What the offer gives, beside the picture of what it is counted in.
    parts.gainText = &AddText(frame, "Gain", RectLayout::At(Center, {30, 100}, {480, 64}), "", 26);
    parts.gainText->WordWrap = true;
    parts.gainText->Alignment = TextAlignment::Left;
    // Its right edge is at -238 + 22 = -216 and the gain text begins at 30 - 240 = -210, a gap of
    // 6.
    parts.gainIcon =
        &AddImage(frame, "GainIcon", RectLayout::At(Center, {-238, 100}, {44, 44}), Color::White());
    parts.gainIcon->RaycastTarget = false;
    parts.gainIcons = {"timed_axe", "timed_axe", "coin", "wood", "coin"};

    // Icons
    parts.iconImage = &AddImage(frame, "Icon", RectLayout::At(Center, {0, -76}, {160, 160}), Color::White());
    parts.icons = {"offer_long_axe", "offer_golden_axe", "offer_chest", "offer_collected_resources",
                   "offer_exchange_rate"};

    // Accept Button
    parts.acceptButton =
        &AddButton(frame, "Accept", RectLayout::At(Bottom, {-140, -30}, {240, 80}), Color::Rgba(40, 120, 40));
    engine::GameObject& accept = parts.acceptButton->GetGameObject();
    parts.acceptText = LabelOf(*parts.acceptButton);
    parts.adsIcon = &AddImage(accept, "AdsIcon", RectLayout::At(Left, {8, 0}, {44, 44}, {0, 0.5f}),
                              Color::White(), "ads");
    parts.multiplierIcon = &AddImage(
        accept, "MultiplierIcon", RectLayout::At(Right, {-8, 0}, {44, 44}, {1, 0.5f}), Color::White(), "x2");
    parts.acceptLock = &AddLockMark(*parts.acceptButton);

    // Cancel Button: its background takes the kind's tint, the label draws above it.
    engine::GameObject& cancel = Node(frame, "Cancel", RectLayout::At(Bottom, {140, -30}, {240, 80}));
    parts.cancelButton = &cancel.AddComponent<Button>();
    // The button's own graphic is transparent: the tint comes from the Background child, which
    // SetCancelColor changes.
    parts.cancelButton->SetColor(Color::Clear());
    parts.cancelImage = &AddImage(cancel, "Background", RectLayout::Stretch(), Color::Rgba(95, 95, 100));
    // Presses must land on the button, not on the image that covers it.
    parts.cancelImage->RaycastTarget = false;
    parts.cancelText = &AddText(cancel, "Label", RectLayout::Stretch(), "", 28);
    parts.cancelColors = {Color::Rgba(95, 95, 100), Color::Rgba(95, 95, 100), Color::Rgba(85, 85, 90),
                          Color::Rgba(85, 85, 90), Color::Rgba(95, 95, 100)};

    // The move hands over the lists in parts, so nothing may read them after this.
    root.AddComponent<OfferPanel>(std::move(parts));
}
