#pragma once

#include <vector>

#include "game/ui/shared/DriverMission.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

// Three mission rows that slide in one after another, stay and slide out. Row 0 shows the current
// location's mission with its progress or its completed mark.
class UIIngameMissionsAnimation : public engine::Component {
public:
    static constexpr int kRows = 3;
    static constexpr float kTransitionSeconds = 0.45f;
    static constexpr float kRowsApartSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.5f;
    static constexpr float kOffScreenX = 15;

    // Scene data: the template row.
    engine::Ref<engine::GameObject> missionRef;

    void Initialize();
    // Not in a run that had the tutorial.
    void StartIngameMissionAnimation();
    void StopIngameMissionAnimation();

    int RowsToShow() const { return rowsToShow; }
    engine::GameObject* Row(int index) const;

private:
    engine::Routine SlideRows();
    void SlideRow(int index);
    void FillCurrentMission(const DriverMission& mission);

    std::vector<engine::Ref<engine::GameObject>> missionRows;
    std::vector<DriverMission> missionsList;
    int rowsToShow = 0;
};
