#pragma once

#include "core/DateTimeManager.h"

// The small record kept in GameData.json, outside the enciphered prefs.
struct GameData {
    int coins = 0;           // kept for the file's sake; the game does not use it
    int unlockedLevels = 1;  // kept for the file's sake; the game does not use it
    int highScore = 0;       // kept for the file's sake; the game does not use it
    // When the free level-up countdown started; the earliest date means it never did.
    UtcDateTime levelUpBtnCountDownStartTime = minDate;

    bool operator==(const GameData&) const = default;
};
