#pragma once

class UIRankingsPage;

// The rankings page's objects: the area and period buttons, the four location icons, the scroller
// of rows with its row template, the login panel.
void BuildRankingsPage(UIRankingsPage& page);
