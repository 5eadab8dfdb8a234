// Debug builds only: the developer's shortcuts into a special vehicle.
#ifndef NDEBUG

#include "game/run/DurvantGameplay.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Same order as carsList from slot 1 on, so the lookup subtracts 1: index 4 takes entry 3, Ufo. A
// change to one list needs the same change in the other.
constexpr CarId kCheatCars[] = {CarId::Bigfoot, CarId::Tank, CarId::Firetruck, CarId::Ufo, CarId::Plane};

}  // namespace

void DurvantGameplay::SpecialCarCheat(TrasformType type) {
    const auto index = static_cast<std::size_t>(type) + 1;  // carsList: 1 Bigfoot ... 5 Plane
    if (type == TrasformType::None || index >= carsList.size() || !carsList[index]) {
        engine::logWarning("DurvantGameplay: no special vehicle template ", index, " for the cheat");
        return;
    }
    const CarId carId = kCheatCars[index - 1];
    isPlayerSpecialCar = true;
    if (UIIngamePage* page = IngamePage()) page->ActivateSpecialPowerText(true, type);
    engine::GameObject* copy = CopyUnderLevelRoot(*carsList[index]);
    // Until ChangePlayerCar takes over, a search for the tag "Player" must not find this copy
    // instead of the current car.
    copy->setTag("Untagged");
    // CarZ() is read here, before ChangePlayerCar puts the copy in.
    ToOwnObject("SaveDistancesForSpecialCar", CarZ());
    specialCarInUse = carId;
    if (interfaceSounds) {
        resumeEndTimeSound = true;
        ToInterfaceSounds("PauseEndingTimeSound", true);
    }
    if (carId == CarId::Tank || carId == CarId::Firetruck) {
        isMagnetActive = isBoltMagnetActive = true;
        tankActivateFlag = true;
    }
    if (carId == CarId::Tank) ToOwnObject("OnTankActivated", true);
    if (carId == CarId::Plane) {
        isMagnetActive = isBoltMagnetActive = true;
        // -1 is the idle value MagnetStep leaves behind. Time left over from a magnet pickup is
        // dropped, while the flags set above stay on.
        magnetBonusTimer = -1;
    }
    // Without a player the copy goes in at the origin. The messages below come after the change
    // because they are meant for the new car.
    ChangePlayerCar(*copy, player ? player->transform().position() : engine::Vec3::zero());
    if (carId == CarId::Bigfoot || carId == CarId::Firetruck) ToCar("ActivateDraftParticles", true);
    if (carId == CarId::Ufo || carId == CarId::Plane)
        if (engine::GameObject* car = engine::findWithTag("Player")) engine::send(*car, "StartFlying");
    if (carId == CarId::Ufo) ToCar("ActivateDraftParticles", false);
}

#endif
