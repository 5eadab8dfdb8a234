#pragma once

#include <cstdint>

// TruckBehaviour.TruckType: the kind of a truck. The car that takes its ramp keeps it, so it lives
// in a header of its own.
enum class TruckType : std::int32_t { None = -1, Normal = 0, Turbo = 1, Transform = 2 };
