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
// The garage's mission panel on `panel`: "run_goal", the location's mission, its reward and, for a
// special mission, the diamond with its tape; hidden until the garage opens it (the booster shop shows it at once).
UINewMissionsPanel& BuildMissionPanel(engine::GameObject& panel);
