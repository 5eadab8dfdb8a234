/*
 * Hangs the main scene's subsystems on the objects that a MainSceneParts record points to: car
 * templates, the camera's state machine, roadside and traffic templates, and the career and online
 * managers. AddSubsystemObjects runs the steps in turn, and the helpers find their targets through
 * the record or, for the camera, by tag. AddCarTemplates also writes to the record, replacing the
 * default car. Long-lived managers become children of managersRoot, while parts tied to a run go
 * on gameplayManagers. managersRoot must be set, as it is dereferenced without a check.
 */
#include "content/boot/MainSceneParts.h"

#include <vector>

#include "content/cars/CarTemplates.h"
#include "content/environments/Materials.h"
#include "content/traffic/CheckpointGate.h"
#include "content/traffic/FriendMarkerTemplate.h"
#include "content/traffic/TrafficTemplates.h"
#include "content/ui/AdPlaceholderPanel.h"
#include "content/ui/EconomyPopupObjects.h"
#include "core/FiniteStateMachine.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/ads/DurvantLocalNotifications.h"
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/online/DurvantNewsIntegration.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/DurvantSocial.h"
#include "game/online/OnlineUIHooks.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantEconomy.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "content/ui/RankPictures.h"
#include "game/progression/DurvantRankManager.h"
#include "game/progression/DurvantRunProgress.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/progression/DurvantWeeklyChallenges.h"
#include "game/progression/ProgressionHooks.h"
#include "game/progression/WheelSpinRecovery.h"
#include "game/publisher/TavrixAPIObject.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/RunProfileServices.h"
#include "game/traffic/DurvantFBFriendsSpawner.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/TrackObstaclesManager.h"
#include "game/ui/shared/DurvantBackButtonManager.h"
#include "game/vehicle/FollowCharacter.h"
#include "platform/engine/Engine.h"

namespace {

// The player car's templates beside the scene's stand-in: the default car and the special vehicles
// for the run controller, each location's five road cars for the garage.
void AddCarTemplates(MainSceneParts& parts) {
    auto* gameplay = parts.gameplayManagers ? parts.gameplayManagers->getComponent<DurvantGameplay>() : nullptr;
    if (!gameplay) return;
    engine::Transform& templates = parts.defaultCar ? *parts.defaultCar->transform().parent() : parts.level->transform();
    const std::vector<engine::GameObject*> road = BuildRoadCarTemplates(&templates);
    // Cuts five consecutive templates out of the list: location(5) takes indices 5 to 9. The last
    // call reaches index 19, so the list must hold at least 20 cars or the iterators run past its
    // end.
    auto location = [&](std::size_t first) {
        return std::vector<engine::Ref<engine::GameObject>>(road.begin() + first, road.begin() + first + 5);
    };
    // The offsets rest on the order in which BuildRoadCarTemplates returns the cars. A change of
    // order or of the five per location there must be repeated here, or a location gets another
    // one's cars.
    gameplay->Cars_EU = location(0);    // Car_1_europe ...
    gameplay->Cars_NY = location(5);    // Car_1_american ...
    gameplay->Cars_JP = location(10);   // Car_1_oriental ...
    gameplay->Cars_USA = location(15);  // Car_1_muscle ...
    // The first entry is the same object as the first of Cars_EU, not a second template. The
    // assignment drops earlier entries, so the special vehicles follow from index 1.
    gameplay->carsList = {road.front()};
    for (engine::GameObject* vehicle : BuildSpecialVehicleTemplates(&templates)) gameplay->carsList.push_back(vehicle);
    parts.defaultCar = road.front();
}

// The chase camera's state machine: one follow state, stepped late in each frame.
void AddCameraStates() {
    engine::GameObject* camera = engine::findWithTag("MainCamera");
    FollowCharacter* follow = camera ? camera->getComponent<FollowCharacter>() : nullptr;
    if (!follow) return;
    // The follower's own stepping goes off because the state machine added below takes it over;
    // with both on, the camera would be stepped twice in a frame.
    follow->followEachFrame = false;
    auto& fsm = camera->addComponent<FiniteStateMachine>();
    fsm.updateFunction = FiniteStateMachine::UpdateFunction::LateUpdate;
    // State 0 gives its enter, execute and exit handlers as strings, so the compiler does not
    // notice when a handler is renamed.
    fsm.states = {{0, "OnFollowCharaEnter", "OnFollowCharaExec", "OnFollowCharaExit"}};
}

// The run controller's object closes lanes for road works and places friends' markers.
void AddRoadsideManagers(MainSceneParts& parts) {
    if (!parts.gameplayManagers || !parts.level) return;
    parts.gameplayManagers->addComponent<TrackObstaclesManager>();
    engine::GameObject& templates = engine::createObject("RoadsideTemplates", &parts.level->transform());
    // Switched off before the marker is built below it, so that the template does not stand in the
    // scene as a live object.
    templates.setActive(false);
    Materials materials;
    parts.gameplayManagers->addComponent<DurvantFBFriendsSpawner>().friendMarkerRef =
        &FriendMarkerTemplate(templates.transform(), materials);
}

// The road's traffic, trucks, pick-ups, effects and checkpoint gates for the pools, and what the
// spawn manager places.
void AddTraffic(MainSceneParts& parts) {
    if (!parts.gameplayManagers) return;
    auto* pools = parts.gameplayManagers->getComponent<DurvantObjectsPool>();
    auto* spawner = parts.gameplayManagers->getComponent<DurvantSpawnManager>();
    // Both components are checked before anything is created, so the pools are never filled
    // without a spawn list to go with them.
    if (!pools || !spawner) return;
    engine::GameObject& templates = engine::createObject("TrafficTemplates", &parts.level->transform());
    templates.setActive(false);
    Materials materials;
    // This assignment replaces the whole list, so the checkpoint gate has to be appended after it;
    // the other way round the gate would be lost.
    pools->poolList = TrafficPoolKinds(templates.transform(), materials);
    pools->poolList.push_back(CheckpointGateKind(templates.transform(), materials));
    spawner->objectsToSpawn = DefaultSpawnList();
}

// The career's managers live for the whole game beside the others; the run's end is heard below
// the level root.
void AddProgression(MainSceneParts& parts) {
    engine::Transform& root = parts.managersRoot->transform();
    engine::createObject("ProgressionHooks", &root).addComponent<ProgressionHooks>();
    engine::createObject("DurvantEconomy", &root).addComponent<DurvantEconomy>();
    engine::createObject("DurvantAchievements", &root).addComponent<DurvantAchievements>();
    engine::createObject("DurvantFuelManager", &root).addComponent<DurvantFuelManager>();
    engine::createObject("DurvantDailyBonusManager", &root).addComponent<DurvantDailyBonusManager>();
    // addComponent returns the new component, which is handed straight on to receive its pictures;
    // the bonus manager below is treated the same way.
    GiveRankPictures(engine::createObject("DurvantRankManager", &root).addComponent<DurvantRankManager>());
    GiveBonusPictures(engine::createObject("DurvantConsumableBonusManager", &root).addComponent<DurvantConsumableBonusManager>());
    engine::createObject("WheelSpinRecovery", &root).addComponent<WheelSpinRecovery>();
    AddStorePacks();
    engine::createObject("DurvantWeeklyChallenges", &root).addComponent<DurvantWeeklyChallenges>();
    engine::createObject("DurvantFBLoginPopupManager", &root).addComponent<DurvantFBLoginPopupManager>();
    engine::createObject("DurvantIngameHiScoreCheck", &root).addComponent<DurvantIngameHiScoreCheck>();
    engine::createObject("DurvantDaysCounterForAdvertising", &root).addComponent<DurvantDaysCounterForAdvertising>();
    engine::createObject("AdmobControl", &root).addComponent<AdmobControl>();
    engine::createObject("DurvantLocalNotifications", &root).addComponent<DurvantLocalNotifications>();
    // These two belong to the run controller's object. Without it they are left out, while the
    // managers above still exist.
    if (parts.gameplayManagers) parts.gameplayManagers->addComponent<DurvantRunProgress>();
    if (parts.gameplayManagers) parts.gameplayManagers->addComponent<DurvantSingleRunMissions>();
}

}  // namespace

void AddSubsystemObjects(MainSceneParts& parts) {
    AddCarTemplates(parts);
    AddCameraStates();
    AddRoadsideManagers(parts);
    AddTraffic(parts);
    if (parts.gameplayManagers) parts.gameplayManagers->addComponent<RunProfileServices>();
    // Escape, the device's back key, for the front popup or the active page.
    engine::createObject("BackButtonManager").addComponent<DurvantBackButtonManager>();
    AddProgression(parts);
    engine::createObject("DurvantQxSocialApiData", &parts.managersRoot->transform()).addComponent<DurvantQxSocialApiData>();
    engine::createObject("DurvantNewsIntegration", &parts.managersRoot->transform()).addComponent<DurvantNewsIntegration>();
    engine::createObject("DurvantSocial", &parts.managersRoot->transform()).addComponent<DurvantSocial>();
    engine::createObject("DurvantNotificationManager", &parts.managersRoot->transform()).addComponent<DurvantNotificationManager>();
    engine::createObject("OnlineUIHooks", &parts.managersRoot->transform()).addComponent<OnlineUIHooks>();
    CreateTavrixAPIObject();  // the host page's bridge, dormant on the desktop
    if (parts.ui) BuildAdPlaceholder(*parts.ui);  // the local ads' stand-in panel in a window
}
