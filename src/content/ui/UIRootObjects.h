#pragma once

class UIManager;
class UIRoot;

// The UI layer every object of the UI root is on; the UI manager's uiLayers must hold it.
constexpr int kUIRootLayer = 5;

// Builds the UI root's object "UI" under the UI manager's object: the UI root with the page
// transitions and the run counters; the currency bar, the home button and level bar, the bottom
// buttons bar, the garage arrows, the page marks, the off-game background and the reward page's
// bottom bar, with their enter and exit animations; the pages and popups that the UI root and the
// transitions open by name; and the flyer "SimpleFlyer". Every page and popup starts hidden.
UIRoot& BuildUIRoot(UIManager& manager);
