#pragma once

class UIOptionsPopup;
class UIPausePopup;

// The pause popup's dimmed screen behind "PAUSED" under "content": the current mission in the
// normal layout, a tutorial note in the other, and the quit, restart, resume and help buttons.
void BuildPauseContent(UIPausePopup& popup);

// The options popup's panel: the sound, music and tutorial switches with their on and off icons,
// the version, the credits in a drag scroller and the close button.
void BuildOptionsContent(UIOptionsPopup& popup);
