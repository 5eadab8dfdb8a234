#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The boot scene: the time manager's object with the loading screen (kept across loads), and the
// social managers.
inline constexpr std::string_view kBootScene = "boot";
// The main scene, loaded by the loading screen in place of the boot scene.
inline constexpr std::string_view kMainScene = "scene";

// Registers the boot scene, the main scene "scene" and the environment scenes.
void RegisterBootScenes();
