#pragma once

class UIFBFriendsPopup;

// The friends popup's panel: the two tab headers, each tab's section with its title and its
// drag scroller, the hidden row template, the loading indicator and the empty-list message.
void BuildFriendsPopupContent(UIFBFriendsPopup& popup);
