#pragma once

namespace engine {
class GameObject;
}
class UISaveMePopup;

// The save-me popup's panel under its "content": the offer's title, picture and seconds, the
// countdown bar, the buy button (with the price) and the skip button.
void BuildSaveMeContent(UISaveMePopup& popup);

// The reward page's figures under "CenterScreenAnchor/AnimAnchor": distance, best distance with
// its new-record label, and coins, each with its label.
void BuildRewardFigures(engine::GameObject& animAnchor);
