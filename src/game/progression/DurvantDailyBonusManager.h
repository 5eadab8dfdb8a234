#pragma once

#include "core/Manager.h"

// The daily bonus's requests to the interface: which daily popup is due and whether a new day
// refreshes the missions. Only the flags the page changes read are here; the bonus itself, its
// calendar and its stored days come with the daily bonus.
class DurvantDailyBonusManager : public Manager<DurvantDailyBonusManager> {
public:
    using Base = Manager<DurvantDailyBonusManager>;

    static DurvantDailyBonusManager* Instance() { return Get(); }

    bool ForceActiveMissionsUpdate = false;     // a new day: the missions are refreshed when seen
    bool ShowFirstTimeMissionPopup = false;     // the first-time mission popup is due
    bool DailyPopupHasToShow = false;           // read and cleared by the UI root
    bool DailyBonusSequencePopupHasToShow = false;
};
