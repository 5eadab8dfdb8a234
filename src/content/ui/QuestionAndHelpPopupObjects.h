#pragma once

class UIPopup;
class UISingleButtonPopup;

// "AreYouSurePopup": the question over its panel, OK and cancel below; the UI root writes the
// texts and binds OK when it asks.
void BuildAreYouSurePopup(UIPopup& popup);
// "HelpPopup": the run's controls, bolts, slipstream and trucks explained over a panel, with the
// back button that closes it; the UI root writes the texts when it opens it.
void BuildHelpPopup(UISingleButtonPopup& popup);
