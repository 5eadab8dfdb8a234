/*
 * Writes the current mission into the popup's fields on enable, then places the progress line one
 * frame later. The prefix, goal and postfix are separate texts, so the closing bracket and the
 * group have to be positioned from the measured width of the goal. A finished mission shows its
 * completed icon in place of the progress.
 */
#include "game/ui/shared/UIMissionsPanelPopup.h"

#include <charconv>
#include <string>

#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UITextField.h"

namespace {

// The in-run page's progress as a whole number; before its first refresh it shows no number, and
// the mission's own counter stands in.
int ShownProgress(const DriverMission& mission) {
    const PagesLink* pages = PagesLink::Installed();
    const std::string text = pages ? pages->IngameMissionProgressText() : std::string();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12" gives 12, while "12/50" or an empty text falls back
    // to the counter, whose fraction is cut off, so 7.9 shows as 7.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    return static_cast<int>(mission.Counter);
}

void Relayout(UITextField* field) {
    if (field) field->ApplyParameters();
}

void SetLocalX(engine::GameObject& object, float x) {
    const engine::Vec3 at = object.transform().localPosition();
    object.transform().setLocalPosition({x, at.y, at.z});
}

}  // namespace

void UIMissionsPanelPopup::onEnable() {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    const auto mission = progression ? progression->CurrentTierMission() : std::nullopt;
    // Without a mission the fields and icons keep what they showed before.
    if (!mission) return;
    SharedUI::SetText(titleText.get(), SharedUI::Translate("run_goal"));
    SharedUI::SetText(descriptionText.get(), mission->description);
    SharedUI::SetText(progressTextPrefix.get(), "[ " + std::to_string(ShownProgress(*mission)) + " / ");
    SharedUI::SetText(progressTextGoal.get(), std::to_string(mission->checkCounter));
    SharedUI::SetText(progressTextPostfix.get(), "]");
    Relayout(titleText.get());
    if (mission->Done) {
        // The three texts are blanked with a space, and the placing routine is not started as
        // there is nothing to line up.
        for (UITextField* field : {progressTextPrefix.get(), progressTextGoal.get(), progressTextPostfix.get()})
            SharedUI::SetText(field, " ");
        for (UITextField* field : {descriptionText.get(), progressTextPrefix.get(), progressTextGoal.get(),
                                   progressTextPostfix.get()})
            Relayout(field);
    } else {
        for (UITextField* field : {descriptionText.get(), progressTextPrefix.get(), progressTextGoal.get(),
                                   progressTextPostfix.get()})
            Relayout(field);
        startRoutine(PlaceProgressLine(), "PlaceProgressLine");
    }
    SharedUI::SetActive(iconMissionCompleted.get(), mission->Done);
    SharedUI::SetActive(iconDiamond.get(), mission->DiamondRewardActive);
    SharedUI::SetText(specialText.get(), mission->DiamondRewardActive ? SharedUI::Translate("special_mission") : " ");
    Relayout(specialText.get());
}

// The goal's width is known once its text has woken with the panel, a frame after the enable.
engine::Routine UIMissionsPanelPopup::PlaceProgressLine() {
    co_await engine::nextFrame();
    // Checked after the wait, since the fields are references that are used a frame later than the
    // enable.
    if (!progressTextGoal || !progressTextPostfix) co_return;
    Relayout(progressTextGoal.get());
    const float goalWidth = progressTextGoal->GetTextBounds().width;
    // Both positions are computed afresh from the goal's place and width, so running this again
    // does not shift them further. With the goal at 0.5 and 0.4 wide, the bracket goes to 1.03 and
    // the group to -0.36.
    SetLocalX(progressTextPostfix->gameObject(), progressTextGoal->transform().localPosition().x + goalWidth + 0.13f);
    if (progressGroup) SetLocalX(*progressGroup, -(0.5f * goalWidth) - 0.16f);
}
