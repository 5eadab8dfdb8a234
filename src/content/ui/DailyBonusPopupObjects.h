#pragma once

class UIDailyBonusPopup;
class UIDailyBonusSequencePopup;

// The daily bonus calendar with its first day cell (the popup copies the other four), and the
// lost-streak popup.
void BuildDailyBonusPopup(UIDailyBonusPopup& popup);
void BuildDailyBonusSequencePopup(UIDailyBonusSequencePopup& popup);
