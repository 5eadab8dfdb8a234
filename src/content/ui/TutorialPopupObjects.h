#pragma once

class UIPopup;
class UISingleButtonPopup;

// "TutorialPopup": a step's title and advice in a band across the road, which stays in view; a
// tap anywhere (the in-run page's) goes on.
void BuildTutorialPopup(UIPopup& popup);
// "InitialTutorialPopup": the notice that the first run moved to Europe, with an OK that brings the
// direction arrows back.
void BuildInitialTutorialPopup(UISingleButtonPopup& popup);
