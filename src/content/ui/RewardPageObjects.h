#pragma once

namespace engine {
class GameObject;
}
class UIPopup;

// The reward bar "RewarBottomBar" under the UI root: garage, spin and rankings buttons at the
// left, the tip in the middle, Play at the right. Hidden until the reward page's second step.
void BuildRewardBar(engine::GameObject& ui);

// The reward page "RewardPage" under the UI root: its figures, its share button, its fireworks
// anchor and its rank ladder.
void BuildRewardPage(engine::GameObject& ui);

// The rank bar popup's ladder under its "content".
void BuildRankBarPopupContent(UIPopup& popup);
