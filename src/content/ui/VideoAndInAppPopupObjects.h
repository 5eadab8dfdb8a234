#pragma once

class UIFBFeedbackPopup;
class UIFBGiftPopup;
class UIGameCenterPopup;
class UIInAppFeedbackPopup;
class UIInAppPopup;
class UIVideoFeedbackPopup;

// The panels under the "content" of the free-coins video offer, the purchase feedback, the booster
// grid (with its hidden item template), the platform chooser, and the social network's received
// gift and thank-you popups; their buttons bound to the popups' handlers.
void BuildVideoFeedbackContent(UIVideoFeedbackPopup& popup);
void BuildInAppFeedbackContent(UIInAppFeedbackPopup& popup);
void BuildInAppPopupContent(UIInAppPopup& popup);
void BuildGameCenterContent(UIGameCenterPopup& popup);
void BuildFBGiftContent(UIFBGiftPopup& popup);
void BuildFBFeedbackContent(UIFBFeedbackPopup& popup);
