#pragma once

class UIRankFeedbackPopup;

// The level-up popup's panel under "content": the title and level, the diamonds won or the level's
// bonus, the collect and share buttons, and the placeholders of its fireworks.
void BuildRankFeedbackContent(UIRankFeedbackPopup& popup);

class UIReachRankPopup;
class UITrucksAdvisePopup;

// The advice popups' texts over a panel, a tap-anywhere "BlockButton" that cancels and their
// fireworks' placeholders.
void BuildReachRankContent(UIReachRankPopup& popup);
void BuildTrucksAdviseContent(UITrucksAdvisePopup& popup);
