#pragma once

namespace engine {
class GameObject;
}
class UINewMissionsPanel;

// The reward page's mission result on `panel`: the mission's description and its result, the
// progress "[ n / goal ]", the reward with its label, the result icon and the special mission's
// diamond. Laid out in four-times units under a quarter scale, as the panel's lay-out rules
// measure their gaps.
UINewMissionsPanel& BuildMissionRewardPanel(engine::GameObject& panel);
