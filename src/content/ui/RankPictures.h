#pragma once

class DurvantConsumableBonusManager;
class DurvantRankManager;

// The rank ladder's pictures of what unlocks: a badge per location, a car for the locked cars,
// a side view of each special vehicle.
void GiveRankPictures(DurvantRankManager& rank);
// The level bonuses' pictures, at the rank ladder's icon size.
void GiveBonusPictures(DurvantConsumableBonusManager& bonuses);
