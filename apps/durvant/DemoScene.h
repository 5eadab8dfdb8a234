#pragma once

#include <string>

// A small scene that exercises the engine until the game's own scenes exist.
void registerDemoScene();
std::string demoSummary();
