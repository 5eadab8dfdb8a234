/*
 * Runs PayStored when the component starts and ignores whether a prize was stored.
 */
#include "game/progression/WheelSpinRecovery.h"

#include "game/progression/WheelSpinRecord.h"

void WheelSpinRecovery::start() { wheel_spin::PayStored(); }
