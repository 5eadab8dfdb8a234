#pragma once

namespace engine {
class GameObject;
}

class UIIngamePage;

// Builds the in-run page "IngamePage" under the UI root's object: the countdown with its bar and
// red warning, the checkpoint bar with its pointer, coins and metres, the combo bar, the mission
// panel, the wrong-way banner, the turbo bolts and bar, the boost, pause and resume buttons, the
// touch zones and arrows, the tutorial cues, and the page's flyer templates. The page starts hidden.
UIIngamePage& BuildIngamePage(engine::GameObject& ui);
