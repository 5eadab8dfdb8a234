#pragma once

// Registers the environment scenes "scene_eu", "scene_ny", "scene_us" and "scene_as". Each holds
// its root "Root_" plus the suffix with the child "AdditionalItems" (the environment's pool
// kinds), the object "Track" (the endless track with four ambients of blocks, the ambient stages
// and the animated obstacles) and the sky.
void RegisterEnvironmentScenes();
