#pragma once

class UISingleButtonPopup;

// "BoostDescriptionPopup": a booster's name and what it does, which the booster shop row's info
// button fills, and an OK that closes it.
void BuildBoostDescriptionPopup(UISingleButtonPopup& popup);
