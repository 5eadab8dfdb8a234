#pragma once

class UIFacebookLoggedPopup;
class UIFacebookLoginPopup;
class UIFBRequestLoginPopup;

// The social-network popups' panels under their "content": title and texts, the social icon
// beside the login (or invite) button, and a skip button.
void BuildFacebookLoginContent(UIFacebookLoginPopup& popup);
void BuildLoginRequestContent(UIFBRequestLoginPopup& popup);
void BuildFacebookLoggedContent(UIFacebookLoggedPopup& popup);
