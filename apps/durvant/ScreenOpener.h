#pragma once

#include <string>
#include <vector>

// Pages and popups of the UI root, by name, for the tools that draw them.

// Every page and popup the UI root holds, in the order it built them.
std::vector<std::string> ScreenNames();

// Opens the page or popup `name` the way the game does: a page is gone to, a popup opened through
// the transition manager, with the data its opener hands it. False when the UI root has no such
// page or popup.
bool OpenScreen(const std::string& name);

// The page is the active page, or the popup the front popup.
bool ScreenShown(const std::string& name);

// Closes every popup and goes back to the start page.
void BackToTheStartPage();
