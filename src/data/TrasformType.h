#pragma once

#include <cstdint>

// TruckBehaviour.TrasformType: the special vehicle a transforming truck carries. It belongs to the
// truck, which aliases it once it exists.
enum class TrasformType : std::int32_t { None = -1, Bigfoot = 0, Tank = 1, Firetruck = 2, Ufo = 3, Plane = 4 };
