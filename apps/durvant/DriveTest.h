#pragma once

#include <string>

// The scene "drive_test": the player car in a run on a straight test road with a car parked in
// the central lane. Once the race starts, scripted arrow-key taps take the car one lane right and
// back into the parked car; the countdown then runs out and the car brakes to a stop. The player's
// own arrow keys work as well. With quitWhenStopped the program quits shortly after the stop.
void registerDriveTestScene(bool quitWhenStopped);

// One line: lanes changed, hits, distance, the best distance kept and whether the car stopped.
std::string driveTestSummary();
// The car changed lanes on the keys, crashed into the parked car and stopped at the time-out.
bool driveTestPassed();
