/*
 * Hands out drawn placeholder pictures to the rank ladder and the level bonuses, at one common
 * icon size. The rank lists are replaced as a whole and the bonus sprites overwritten, so a
 * repeated call gives the same result instead of longer lists.
 */
#include "content/ui/RankPictures.h"

#include "content/ui/IngameArt.h"
#include "content/ui/StartPageObjects.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/ui/pages/UIGaragePage.h"

namespace {

constexpr float kSize = 0.08f;  // the ladder's icon

using engine::render::Color;
using ingame_art::VehicleShape;

}  // namespace

void GiveRankPictures(DurvantRankManager& rank) {
    // Emptied first because the loop appends; without it a second call would double the badges.
    rank.tierSprites.clear();
    for (int location = 0; location < UIGaragePage::maxCarSetsNumber; ++location)
        rank.tierSprites.push_back(ingame_art::LocationBadge(LocationColour(location), kSize));
    // The locked cars are pictured by position in the list, so each gets the same car.
    const engine::render::Sprite car = ingame_art::Vehicle(VehicleShape::Car, {1, 0.8f, 0.2f, 1}, kSize);
    // One entry for each car of each set, so an index over the sets' cars stays within the list.
    rank.carSprites.assign(UIGaragePage::maxCarSetsNumber * UIGaragePage::carsPerSet, car);
    // Position decides which vehicle a picture stands for, so the order must be kept when entries
    // change.
    rank.specialVehiclesSprites = {
        ingame_art::Vehicle(VehicleShape::Truck, {0.2f, 0.45f, 0.9f, 1}, kSize),   // bigfoot
        ingame_art::Vehicle(VehicleShape::Truck, {0.35f, 0.45f, 0.2f, 1}, kSize),  // tank
        ingame_art::Vehicle(VehicleShape::Truck, {0.85f, 0.15f, 0.1f, 1}, kSize),  // fire truck
        ingame_art::Vehicle(VehicleShape::Ufo, {0.6f, 0.9f, 0.55f, 1}, kSize),
        ingame_art::Vehicle(VehicleShape::Plane, {0.92f, 0.92f, 0.95f, 1}, kSize),
    };
}

// Each bonus kind has its own field, so a new kind needs a line here.
void GiveBonusPictures(DurvantConsumableBonusManager& bonuses) {
    bonuses.coinsSpriteRef = ingame_art::Coin(kSize);
    bonuses.gemsSpriteRef = ingame_art::Diamond(kSize);
    bonuses.fuelSpriteRef = ingame_art::FuelCan(kSize);
    bonuses.fuelFreezeSpriteRef = ingame_art::Clock(kSize);
    bonuses.freeSpinsSpriteRef = ingame_art::PrizeWheel(kSize);
}
