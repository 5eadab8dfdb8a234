#include "game/progression/DurvantFuelManager.h"

#include "data/DurvantDataLoader.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"

void DurvantFuelManager::awake() {
    Base::awake();
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) maxFuel = loader->GetFuelVisibleInBar();
    fuel = EncryptedPlayerPrefs::GetInt(kFuelKey, maxFuel);
}

bool DurvantFuelManager::IsFuelFreezeActive() const {
    const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    return sessions && sessions->HasTimer(kFreezeTimerId);
}
