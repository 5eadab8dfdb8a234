#pragma once

class UIFacebookLoggedPopup;
class UIFacebookLoginPopup;
class UIFBRequestLoginPopup;
class UIFeedbackPopup;

// The social-network popups' panels under their "content": title and texts, the social icon
// beside the login (or invite) button, and a skip button.
void BuildFacebookLoginContent(UIFacebookLoginPopup& popup);
void BuildLoginRequestContent(UIFBRequestLoginPopup& popup);
void BuildFacebookLoggedContent(UIFacebookLoggedPopup& popup);
// "FeedbackPopup": a title and a text over a share button (with the social icon) and an OK.
void BuildFeedbackContent(UIFeedbackPopup& popup);
