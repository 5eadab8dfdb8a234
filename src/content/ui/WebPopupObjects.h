#pragma once

class UIHighscoresPopup;
class UIPlatformsPopup;

// The web build's popups under their "content": the highscores popup's title, description, four
// location buttons with their coming-soon marks and its back button; the phone versions'
// promotion with its text and OK button.
void BuildHighscoresPopup(UIHighscoresPopup& popup);
void BuildPlatformsPopup(UIPlatformsPopup& popup);
