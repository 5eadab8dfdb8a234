#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/ProgressionLink.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/progression/MissionType.h"
#include "game/run/CheckpointTrigger.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace run_testing {

// Counts the run messages that reach it, by name, with the last argument of each.
class MessageLog : public engine::Component {
public:
    // Only messages listed here are counted. A new one needs a line here and a handler that passes
    // the same name to note().
    static void describe(auto& c) {
        c.message("OnTimeEnded", &MessageLog::OnTimeEnded);
        c.message("OnStartGame", &MessageLog::OnStartGame);
        c.message("OnGameover", &MessageLog::OnGameover);
        c.message("RestartEnemiesManager", &MessageLog::RestartEnemiesManager);
        c.message("PlayerIsDead", &MessageLog::PlayerIsDead);
        c.message("PlayerIsResurrected", &MessageLog::PlayerIsResurrected);
        c.message("OnChangePlayerCar", &MessageLog::OnChangePlayerCar);
        c.message("OnGenericMissionEvent", &MessageLog::OnGenericMissionEvent);
        c.message("OnReachCombo", &MessageLog::OnReachCombo);
        c.message("ShiftPlayerForward", &MessageLog::ShiftPlayerForward);
        c.message("OnDestroyspecificCar", &MessageLog::OnDestroyspecificCar);
    }
    // Looks the name up without inserting it, so a message that never came gives 0 and leaves the
    // map as it was.
    int count(const std::string& name) const {
        auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }
    // Runs from SetUp on. Clearing order doesn't touch these totals.
    std::map<std::string, int> counts;
    std::vector<std::string> order;  // every message, as it came
    std::vector<MissionType> missions;
    std::vector<int> destroyedCars;  // the ids of "OnDestroyspecificCar"

private:
    // Every handler goes through here, which keeps the totals and the order in step.
    void note(const std::string& name) {
        ++counts[name];
        order.push_back(name);
    }
    void OnTimeEnded() { note("OnTimeEnded"); }
    void OnStartGame() { note("OnStartGame"); }
    void OnGameover() { note("OnGameover"); }
    // The argument is accepted because the message carries one, but only the arrival is recorded.
    void RestartEnemiesManager(bool) { note("RestartEnemiesManager"); }
    void PlayerIsDead() { note("PlayerIsDead"); }
    void PlayerIsResurrected() { note("PlayerIsResurrected"); }
    void OnChangePlayerCar() { note("OnChangePlayerCar"); }
    void OnGenericMissionEvent(MissionType type) {
        note("OnGenericMissionEvent");
        missions.push_back(type);
    }
    void OnReachCombo(int) { note("OnReachCombo"); }
    void ShiftPlayerForward() { note("ShiftPlayerForward"); }
    void OnDestroyspecificCar(int id) {
        note("OnDestroyspecificCar");
        destroyedCars.push_back(id);
    }
};

// What the player car's object hears from the run controller.
class CarMessages : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnTutorialEnd", &CarMessages::OnTutorialEnd);
        c.message("ActivateBlink", &CarMessages::ActivateBlink);
        c.message("ActivateMagnetFx", &CarMessages::ActivateMagnetFx);
        c.message("OnChangePlayerEffect", &CarMessages::OnChangePlayerEffect);
        c.message("OnCollisionProtectionActivation", &CarMessages::OnCollisionProtectionActivation);
        c.message("OnStartRunning", &CarMessages::OnStartRunning);
        c.message("CompleteJump", &CarMessages::CompleteJump);
        c.message("StartFlying", &CarMessages::StartFlying);
        c.message("OnExitFromUfo", &CarMessages::OnExitFromUfo);
        c.message("PlayDebris", &CarMessages::PlayDebris);
    }
    // Counts belong to one car object, so they start from zero when the player's car is replaced.
    int tutorialEnds = 0, blinksOff = 0, steadyShows = 0, effectSwaps = 0, protections = 0, startRunning = 0;
    int completeJumps = 0, flights = 0, debris = 0;
    // Holds the latest state, not a count.
    bool magnetFx = false;
    // Pointers for comparison only. The log doesn't keep the cars alive.
    std::vector<engine::GameObject*> swallowed;  // the cars of "OnExitFromUfo"

private:
    void OnTutorialEnd() { ++tutorialEnds; }
    // One message feeds two counters: true adds to steadyShows and false to blinksOff.
    void ActivateBlink(bool forceVisible) { ++(forceVisible ? steadyShows : blinksOff); }
    void ActivateMagnetFx(bool active) { magnetFx = active; }
    void OnChangePlayerEffect() { ++effectSwaps; }
    void OnCollisionProtectionActivation(bool) { ++protections; }
    void OnStartRunning() { ++startRunning; }
    void CompleteJump(float) { ++completeJumps; }
    void StartFlying() { ++flights; }
    void OnExitFromUfo(engine::GameObject* car) { swallowed.push_back(car); }
    void PlayDebris() { ++debris; }
};

// The straight test road: like the endless track, it starts the car running when a run starts.
class StraightRoad : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnStartGame", &StraightRoad::OnStartGame); }

private:
    void OnStartGame() {
        // Looks the car up when the message arrives, because the scene's car is replaced during
        // set-up and a stored pointer would go stale. Without a tagged car, nothing is sent.
        if (engine::GameObject* car = engine::findWithTag("Player")) engine::send(*car, "OnStartRunning");
    }
};

// Achievements the run reports.
class RecordingProgression : public ProgressionLink {
public:
    // The calls that no list below records do nothing, and the prices further down are 0.
    void OnSpecialVehicleBought(int) override {}
    void AddMissionSpecialVehicleConstrain(CarId) override {}
    void AddMissionTierConstrain(int) override {}
    void AchievementEvent(AchievementType type, float value) override { events.emplace_back(type, value); }
    void OnDestroyCarsSpecialWrongLane(CarId car, int lane) override { specialWrongLane.emplace_back(car, lane); }
    void OnDestroyCarsSpecialVehicle(CarId car) override { specialKills.push_back(car); }
    void OnDestroyCarsTurboWrongLane(std::int32_t type, int lane) override { turboWrongLane.emplace_back(type, lane); }
    int GetSpecialVehicleUpgradePrice(CarId, int) const override { return 0; }
    int GetDiamondsForLevelUp(int) const override { return 0; }
    std::vector<std::pair<AchievementType, float>> events;
    std::vector<std::pair<CarId, int>> specialWrongLane;
    std::vector<CarId> specialKills;
    std::vector<std::pair<std::int32_t, int>> turboWrongLane;
    // Counts events of one type whatever their value. The values themselves stay in events, in the
    // order they came.
    int Count(AchievementType type) const {
        int count = 0;
        for (const auto& event : events) count += event.first == type ? 1 : 0;
        return count;
    }
};

// Replacements of whole elements of the shipped configuration: element name -> its new attributes.
using ConfigEdits = std::vector<std::pair<std::string, std::string>>;

// Swaps the attributes of the named elements and leaves the rest of the shipped text alone, so
// tests run on real data apart from their edits.
inline std::string EditedConfig(const ConfigEdits& edits) {
    std::string text = *engine::readTextAsset("config.xml");
    for (const auto& [element, attributes] : edits) {
        // Matches only a self-closing element with a space after its name and no slash among its
        // attributes. The space keeps a name from matching a longer one that begins with it.
        const std::regex pattern("<" + element + " [^/]*/>");
        // Replacing a pattern that isn't found returns the text unchanged, so without this check a
        // misspelt element would quietly test the shipped values.
        EXPECT_TRUE(std::regex_search(text, pattern)) << element;
        // Every match is replaced. A dollar sign in the attributes would be read as a reference to
        // the match and not as text.
        text = std::regex_replace(text, pattern, "<" + element + " " + attributes + "/>");
    }
    return text;
}

// Makes a silent clip of real length: half a second at 8000 samples a second is 4000 zeros. The
// name is what tests recognise it by.
inline std::shared_ptr<const engine::audio::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
    const int rate = 8000;
    return std::make_shared<engine::audio::AudioClip>(
        name, rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 0));
}

// A whole run's world as the main scene builds it: data loader, clocks, level root with the
// "GameplayManagers" object, UI manager with the UI root, its "SimpleFlyer", the save-me popup and
// the in-run page, sounds, camera, car templates, a car on a straight road and a checkpoint gate.
class RunTest : public testing_support::EngineTest {
protected:
    // Changes to the shipped configuration.
    virtual ConfigEdits Edits() const { return {}; }

    // The order is part of the set-up: data before the components that read it, car templates
    // before the list that holds them, and the controller's initialization after everything else.
    void SetUp() override {
        // Points saved data at this test's own temporary folder, so no run sees what another one
        // stored.
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        progressionHook = ProgressionLink::Install(progression);
        // A static value would otherwise carry over from an earlier test in the same process.
        TruckBehaviour::randomTruckFromInAppPage = TrasformType::None;

        auto& loaderObject = engine.createObject("DataLoader");
        // Components wake when their object becomes active, so the loader is held back until both
        // texts are in. The UI root and the sounds further down are treated the same way.
        loaderObject.setActive(false);
        loader = &loaderObject.addComponent<DurvantDataLoader>();
        loader->configuration = EditedConfig(Edits());
        loader->localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);

        engine.createObject("Time").addComponent<TimeManager>();
        auto& levelObject = engine.createObject("Level");
        level = &levelObject.addComponent<LevelRoot>();
        log = &levelObject.addComponent<MessageLog>();
        engine.createObject("Road", &levelObject.transform()).addComponent<StraightRoad>();

        ui = &engine.createObject("UIManager").addComponent<UIManager>();
        auto& rootObject = engine.createObject("UI");
        rootObject.setActive(false);
        uiRoot = &rootObject.addComponent<UIRoot>();
        uiRoot->flyers.push_back(&SimpleFlyerTemplate());
        shared = &rootObject.addComponent<UISharedData>();
        engine.createObject("SaveMePopup", &rootObject.transform()).addComponent<UIPopup>();
        rootObject.setActive(true);
        auto& pageObject = engine.createObject("IngamePage");
        page = &pageObject.addComponent<UIIngamePage>();
        auto& boost = engine.createObject("BoostBtn", &pageObject.transform());
        page->BoostBtn = &boost;
        auto& garage = engine.createObject("GaragePage");
        // Gives tests another page to go to when they need to leave the in-run page.
        garage.addComponent<UIPage>();

        auto& soundsObject = engine.createObject("Sounds");
        soundsObject.setTag("Sounds");
        soundsObject.setActive(false);
        interfaceSounds = &soundsObject.addComponent<DurvantInterfaceSounds>();
        // Ten seconds long, so that it is still playing when the countdown reaches zero.
        interfaceSounds->endingTime = Clip("endingTime", 10);
        interfaceSounds->kindClips[static_cast<std::size_t>(DurvantInterfaceSounds::InterfaceSoundsType::Ready)] =
            Clip("ready");
        soundsObject.setActive(true);
        auto& playerObject = engine.createObject("SoundPlayers", &levelObject.transform());
        soundsManager = &playerObject.addComponent<DurvantSoundsManager>();
        sounds = &playerObject.addComponent<DurvantSounds>();
        // Each speech line gets a single clip named after its number, which is how SpeechIs tells
        // the lines apart.
        for (int line = 0; line < static_cast<int>(DurvantSounds::Speech::Count); ++line)
            sounds->speechClips[static_cast<std::size_t>(line)] = {Clip("speech" + std::to_string(line), 0.2f)};

        auto& cameraObject = engine.createObject("Camera");
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.addComponent<FollowCharacter>();

        defaultCar = &CarTemplate("Car_1_europe", CarId::Car_1_europe);
        for (CarId id : {CarId::Bigfoot, CarId::Tank, CarId::Firetruck, CarId::Ufo, CarId::Plane})
            specialCars.push_back(&CarTemplate(std::string(carIdName(id)), id));

        // The scene's car, replaced by the default car when the first level is in.
        auto& sceneCar = engine.instantiate(*defaultCar, &level->Root());
        // The templates carry no tag and stay inactive, so this copy is the one that a search for
        // "Player" finds.
        sceneCar.setTag("Player");
        sceneCar.setActive(true);

        auto& gate = engine.createObject("Checkpoint", &level->Root());
        gate.transform().setPosition({0, 0, kGateZ});
        // A trigger, so the car passes through the gate instead of hitting it.
        gate.addComponent<engine::BoxCollider>(engine::Vec3{20, 4, 1}).setTrigger(true);
        gate.addComponent<CheckpointTrigger>();

        auto& managers = engine.createObject("GameplayManagers", &level->Root());
        managers.setTag("GameplayManagers");
        environment = &managers.addComponent<DurvantEnvironment>();
        spawner = &managers.addComponent<DurvantSpawnManager>();
        enemies = &managers.addComponent<DurvantEnemiesManager>();
        tutorial = &managers.addComponent<DurvantTutorialManager>();
        gameplay = &managers.addComponent<DurvantGameplay>();
        gameplay->blinkCarSound = Clip("blink", 1);
        // The list has to be filled before InitializeGameplay below. The default car goes in
        // first, followed by the special ones.
        gameplay->carsList.push_back(defaultCar);
        for (engine::GameObject* car : specialCars) gameplay->carsList.push_back(car);
        // One frame lets the new components start before the controller is initialized, and
        // another after it lets the results settle before the test begins.
        frames(1);
        gameplay->InitializeGameplay();
        frames(1);
    }

    void TearDown() override {
        // Taken out while the progression object still exists, so nothing can call it once the
        // fixture is being destroyed.
        progressionHook.Reset();
        engine::installSettings(nullptr);
    }

    // Gives an inactive car with everything a run expects of one. Copies made from it bring their
    // own CarMessages, so each car logs separately.
    engine::GameObject& CarTemplate(const std::string& name, CarId id) {
        auto& car = engine.createObject(name);
        car.setActive(false);
        car.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
        auto& body = car.addComponent<engine::Rigidbody>();
        // The test road has no surface to drive on, so gravity would pull the car down.
        body.setUseGravity(false);
        car.addComponent<PlayerKinematics>().carId = id;
        car.addComponent<CarMessages>();
        return car;
    }

    // The run's flyer: its text on a child, shown for half a second of engine time.
    UIFlyer& SimpleFlyerTemplate() {
        // Tests find the flyer again under this name, so it has to be the constant that the UI
        // root uses.
        auto& object = engine.createObject(std::string(UIRoot::kSimpleFlyer));
        object.setActive(false);
        auto clip = std::make_shared<engine::render::AnimationClip>("show");
        // Two equal keys leave the scale as it is. The clip matters only for its length, from 0 to
        // 0.5 seconds.
        clip->track(engine::render::AnimatedProperty::LocalScale).key(0, engine::Vec3{1, 1, 1}).key(0.5f, engine::Vec3{1, 1, 1});
        object.addComponent<engine::render::Animation>().addClip(clip);
        engine.createObject("Text", &object.transform()).addComponent<UITextField>();
        return object.addComponent<UIFlyer>();
    }

    // The text of the flyer that came on screen last; empty while none is playing.
    std::string FlyerText() const {
        // Guards each step: no list of active flyers, an empty list and a flyer without a text
        // field all give an empty string.
        const auto* playing = ui->GetActiveFlyers(UIRoot::kSimpleFlyer);
        const UIFlyer* last = playing ? playing->Tail() : nullptr;
        const auto* field = last ? last->gameObject().getComponentInChildren<UITextField>(true) : nullptr;
        return field ? field->text : std::string();
    }

    // The garage's level-loaded step and the booster shop's Play, as the pages drive them.
    void StartRun() {
        gameplay->ChangeState(GameplayStates::Racing);
        gameplay->ChangeState(GameplayStates::Start);
        // The car is created between Start and ReadyToRace, so from then on Car() may return
        // another object than before the call.
        gameplay->CreatePlayerCarByRef(defaultCar, nullptr);
        gameplay->ChangeState(GameplayStates::ReadyToRace);
        ui->GoToPage("IngamePage");
        gameplay->ChangeState(GameplayStates::Racing);
        // The state changes alone don't show the ready flyer. This call starts the sequence that
        // ends in RaceStarted.
        gameplay->StartReadyGoSequence();
    }

    // Through the ready and go flyers to "RaceStarted".
    void StartRace() {
        StartRun();
        FramesUntil([&] { return gameplay->Gameplaystarted(); }, 200);
        // A failed assertion here leaves only this helper, and the calling test goes on, so a test
        // that depends on the start should check it too.
        ASSERT_TRUE(gameplay->Gameplaystarted());
    }

    // Tests the condition before each frame, so no frame runs if it already holds, and at most
    // limit frames run. It is evaluated once more for the result, so it must not have side
    // effects.
    template <class Condition>
    bool FramesUntil(Condition condition, int limit) {
        for (int i = 0; i < limit && !condition(); ++i) frames(1);
        return condition();
    }

    void MoveGateTo(float z) { engine::findObject("Checkpoint")->transform().setPosition({0, 0, z}); }

    // Adding a half rounds to the nearest frame at 60 a second: 1.4 seconds become 84 frames.
    void Seconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Asks the controller each time, because the player's car can be replaced. References to it
    // shouldn't be kept across StartRun.
    PlayerKinematics& Car() const { return *gameplay->PlayerKinematics(); }
    CarMessages& CarLog() const { return *Car().getComponent<CarMessages>(); }
    // Sends the pick-up message straight to the controller, so no bonus object has to lie on the
    // road.
    void Collect(DurvantObjectsPool::ObjectType type, int coins = 0) {
        engine::send(gameplay->gameObject(), "OnBonusCollected", BonusBehaviour::BonusData{type, coins});
    }
    std::string Text(std::string_view key) const { return loader->GetLocaleString(key); }
    engine::audio::AudioSource& Speech() const { return *sounds->SpeechSource(); }
    // Compares the clip last given to the source, whether or not it is still playing. A source
    // without a clip matches no line.
    bool SpeechIs(DurvantSounds::Speech line) const {
        const auto& clip = sounds->SpeechSource()->clip();
        return clip && clip->name() == "speech" + std::to_string(static_cast<int>(line));
    }

    // The car starts at z 20, which leaves about 100 units of road before the gate.
    static constexpr float kGateZ = 120;

    // Declared first and so destroyed last of these members, which keeps the folder there while
    // the others shut down.
    testing_support::TempDir data;
    engine::PhysicsWorld physics{engine};
    RecordingProgression progression;
    // Declared after progression so that it is destroyed before the object it refers to.
    QRT::Core::HookHandle progressionHook;
    // These pointers refer to components that the engine's objects hold. They are null until SetUp
    // has run, and the fixture never deletes them.
    DurvantDataLoader* loader = nullptr;
    LevelRoot* level = nullptr;
    MessageLog* log = nullptr;
    UIManager* ui = nullptr;
    UIRoot* uiRoot = nullptr;
    UISharedData* shared = nullptr;
    UIIngamePage* page = nullptr;
    DurvantInterfaceSounds* interfaceSounds = nullptr;
    DurvantSoundsManager* soundsManager = nullptr;
    DurvantSounds* sounds = nullptr;
    FollowCharacter* camera = nullptr;
    engine::GameObject* defaultCar = nullptr;
    std::vector<engine::GameObject*> specialCars;
    DurvantEnvironment* environment = nullptr;
    DurvantSpawnManager* spawner = nullptr;
    DurvantEnemiesManager* enemies = nullptr;
    DurvantTutorialManager* tutorial = nullptr;
    DurvantGameplay* gameplay = nullptr;
};

}  // namespace run_testing
