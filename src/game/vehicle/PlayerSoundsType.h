#pragma once

#include <cstdint>

// PlayerSounds.PlayerSoundsType: the one-shots the car's object plays on "PlayPlayerSound". The
// car sounds alias it once they exist.
enum class PlayerSoundsType : std::int32_t { Hit = 0, TurboStart = 1 };
