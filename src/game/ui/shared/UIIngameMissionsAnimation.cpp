/*
 * Mission rows are made from one template, parked off screen at positive x, filled from the
 * progression data and moved across by tweens. Initialize must run before each showing, since it
 * builds and parks the rows and decides how many will slide. SlideRows then spaces the rows in
 * time, while SlideRow queues a row's way in and way out together.
 */
#include "game/ui/shared/UIIngameMissionsAnimation.h"

#include "game/run/DurvantTutorialManager.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UITextField.h"

namespace {

// Indexed by row. Raising kRows without adding values here leaves the extra rows at height 0, on
// top of the middle one.
constexpr float kRowY[UIIngameMissionsAnimation::kRows] = {0.55f, 0, -0.55f};

}  // namespace

// Gives null for an index out of range, which covers every index until Initialize has built the
// rows.
engine::GameObject* UIIngameMissionsAnimation::Row(int index) const {
    return index >= 0 && index < static_cast<int>(missionRows.size()) ? missionRows[static_cast<std::size_t>(index)].get()
                                                                       : nullptr;
}

void UIIngameMissionsAnimation::Initialize() {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    missionsList = progression ? progression->ActiveMissions() : std::vector<DriverMission>{};
    // Built on the first call and reused later. The template itself becomes row 0, so three rows
    // need two copies.
    if (missionRows.empty() && missionRef) {
        missionRows.emplace_back(missionRef.get());
        for (int copy = 1; copy < kRows; ++copy) missionRows.emplace_back(&engine::instantiate(*missionRef, &transform()));
    }
    for (int i = 0; i < static_cast<int>(missionRows.size()); ++i) {
        engine::GameObject* row = Row(i);
        if (!row) continue;
        // A finished slide leaves its row at -kOffScreenX. Without this, the next showing would
        // enter from the wrong side.
        row->transform().setLocalPosition({kOffScreenX, kRowY[i], 0});
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*row, "tfDescription"), " ");
        SharedUI::SetActive(SharedUI::Child(*row, "tfValue"), false);
        SharedUI::SetActive(SharedUI::Child(*row, "icon_mission_completed"), false);
    }
    // Stays 0 when there is no current mission, and then no row slides in.
    rowsToShow = 0;
    const auto current = progression ? progression->CurrentTierMission() : std::nullopt;
    engine::logInfo("Popup Pause: ", current ? current->id : std::string("none"), " ", current.has_value(), " ",
                    missionsList.size());
    if (current) FillCurrentMission(*current);
}

void UIIngameMissionsAnimation::FillCurrentMission(const DriverMission& mission) {
    engine::GameObject* row = Row(0);
    if (!row) return;
    // Any one of the three marks counts as done, and the completed icon then takes the place of
    // the progress figure.
    const bool done = mission.IsPassed() || mission.JustPassed || mission.Done;
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*row, "tfDescription"), mission.description);
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*row, "tfValue"),
                      SharedUI::FormatTextNumber(static_cast<int>(mission.Counter)) + "/" +
                          SharedUI::FormatTextNumber(mission.checkCounter));
    SharedUI::SetActive(SharedUI::Child(*row, "tfValue"), !done);
    SharedUI::SetActive(SharedUI::Child(*row, "icon_mission_completed"), done);
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    const bool news = progression && progression->NewsBadgesActive();
    if (engine::GameObject* badge = SharedUI::Child(*row, "NewsBadge")) {
        badge->setActive(news);
        if (news) SharedUI::SetText(badge->getComponentInChildren<UITextField>(true), SharedUI::Translate("mission_new"));
    }
    // Only row 0 has been filled, so rows 1 and 2 keep waiting off screen.
    rowsToShow = 1;
}

void UIIngameMissionsAnimation::StartIngameMissionAnimation() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (tutorial && tutorial->WasTutorialActive()) return;
    StopIngameMissionAnimation();
    // The call above ends only the tweens. A routine still waiting would start rows a second time,
    // so it is stopped by the same name it is started under.
    stopRoutine("SlideRows");
    startRoutine(SlideRows(), "SlideRows");
}

void UIIngameMissionsAnimation::StopIngameMissionAnimation() {
    for (const auto& row : missionRows)
        if (row) engine::tween::tweens().stop(*row);
}

engine::Routine UIIngameMissionsAnimation::SlideRows() {
    if (ProgressionUILink* progression = ProgressionUILink::Installed()) progression->ClearMissionNews();
    for (int i = 0; i < kRows; ++i) {
        // The wait comes before each row, shown or not: row 0 may start at 0.5 s, row 1 at 1.0 s
        // and row 2 at 1.5 s.
        co_await engine::seconds(kRowsApartSeconds);
        if (rowsToShow > i) SlideRow(i);
    }
    // Keeps the routine alive until a row started last is out again: 2 * 0.45 + 2.5 = 3.4 s.
    co_await engine::seconds(2 * kTransitionSeconds + kStaySeconds);
}

void UIIngameMissionsAnimation::SlideRow(int index) {
    engine::GameObject* row = Row(index);
    if (!row) return;
    auto& tweens = engine::tween::tweens();
    tweens.moveLocalX(*row, 0, kTransitionSeconds).ease(engine::tween::Ease::OutBack);
    // Queued at once but delayed by 0.45 + 2.5 = 2.95 s, so the row rests at x 0 for 2.5 s before
    // it leaves on the opposite side.
    tweens.moveLocalX(*row, -kOffScreenX, kTransitionSeconds)
        .ease(engine::tween::Ease::InBack)
        .delay(kTransitionSeconds + kStaySeconds);
}
