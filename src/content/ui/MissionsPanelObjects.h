#pragma once

namespace engine {
class GameObject;
}

class UIMissionsPanel;

// Builds "MissionsPanel" under the UI root's object: the banner that slides in with
// "mission_completed" and a mission's description, hidden below the screen at rest. The missions
// report each completion there.
UIMissionsPanel& BuildMissionsPanel(engine::GameObject& ui);
