/*
 * Builds the boot scene and the main scene in code and registers their builders by name. The boot
 * scene holds the time manager, the loading screen and the online services; the main scene is put
 * together by one function per area, which pass the objects they make to each other through
 * MainSceneParts. Objects whose components need their fields set before they wake are created
 * inactive, filled, and switched on afterwards. In the main scene that switch comes at the very
 * end, first for the managers and then for the level.
 */
#include "content/boot/BootScenes.h"

#include <memory>
#include <string>

#include "content/boot/BootAdsReceivers.h"
#include "content/boot/MainSceneParts.h"
#include "content/cars/SlipstreamTemplates.h"
#include "content/environments/EnvironmentScenes.h"
#include "core/DateTimeManager.h"
#include "core/LayerNames.h"
#include "core/ManagersRoot.h"
#include "core/TimeManager.h"
#include "core/analytics/DurvantLogger.h"
#include "core/level/LevelRoot.h"
#include "core/native/NativeDispatcher.h"
#include "core/native/ObjCDispatcher.h"
#include "data/DurvantDataLoader.h"
#include "data/DurvantPlayTimeCounter.h"
#include "data/DurvantSessionsManager.h"
#include "game/audio/BuiltInSounds.h"
#include "game/audio/DurvantEffectsSounds.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantListener.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/audio/SoundsManager.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/GooglePlusManager.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/LevelSettings.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantLevelLoader.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/startup/DurvantCore.h"
#include "game/startup/UIPreloader.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "content/ui/UIRootObjects.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/FollowCharacter.h"
#include "platform/audio/AudioListener.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace render = engine::render;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kUIDepth = 0.5f;  // between the UI camera's near and far planes
constexpr float kBarWidth = 1.6f;
constexpr float kBarY = -0.4f;

int UILayer() { return LayerNames::NameToLayer("UI"); }

// A missing asset is logged and read as empty text, so the scene is still built and the data
// loader is left to deal with the empty document.
std::string Asset(std::string_view name) {
    auto text = engine::readTextAsset(name);
    if (!text) engine::logError("boot: the built-in asset ", name, " is missing");
    return text ? std::move(*text) : std::string();
}

// The z of the given position is ignored: whatever the caller passes, the object lands at
// kUIDepth. The position is set in world space after parenting, so a parent's offset does not add
// to it.
GameObject& UIObject(std::string name, engine::Transform* parent, Vec3 at) {
    GameObject& object = engine::createObject(std::move(name), parent);
    object.setLayer(UILayer());
    object.transform().setPosition({at.x, at.y, kUIDepth});
    return object;
}

// Sizes the box by scaling the object itself, and children inherit that scale; give it an object
// of its own if the owner has other parts. Each call makes a new material, so recolouring one box
// leaves the others alone.
void Box(GameObject& object, Vec3 size, render::Color color) {
    object.transform().setLocalScale(size);
    auto material = std::make_shared<render::Material>();
    material->color = color;
    object.addComponent<render::MeshRenderer>(render::Mesh::box(), material);
}

// A pivot of half the width and height together with centred text puts the middle of the label on
// the object's position: a field of 1.5 by 0.3 gets the pivot (0.75, 0.15).
UITextField& Label(GameObject& object, std::string text, int size, float width, float height) {
    auto& field = object.addComponent<UITextField>();
    field.font = render::defaultFont();
    field.text = std::move(text);
    field.size = size;
    field.width = width;
    field.height = height;
    field.alignment = render::TextAnchor::MiddleCenter;
    field.pivot = {width / 2, height / 2};
    field.sortingOrder = 10;
    return field;
}

// ---------------------------------------------------------------- boot scene

// A bar that grows from nothing to full width along its clip: the clip's normalised time is the progress.
std::shared_ptr<render::AnimationClip> ProgressClip() {
    // Clamping holds the last key, so the bar stays full once the progress reaches the end.
    auto clip = std::make_shared<render::AnimationClip>("LoadingProgress", render::WrapMode::ClampForever);
    // The tracks find their target by the name "Bar", which must match the child made in
    // BuildLoadingScreen. The left end is the centre minus half the width: -0.8 - 0 at the first
    // key and 0 - 0.8 at the last, the same place. Both tracks need the same key times for that to
    // hold in between.
    clip->track(render::AnimatedProperty::LocalScale, "Bar").key(0, Vec3{0, 0.06f, 0.01f}).key(1, Vec3{kBarWidth, 0.06f, 0.01f});
    // Its left end stays put.
    clip->track(render::AnimatedProperty::LocalPosition, "Bar")
        .key(0, Vec3{-kBarWidth / 2, kBarY, kUIDepth - 0.01f})
        .key(1, Vec3{0, kBarY, kUIDepth - 0.01f});
    return clip;
}

// Fills the preloader's loader field, so it has to run while the time manager's object is still
// inactive. The screen is a child of that object and goes wherever it goes, including when it is
// destroyed.
void BuildLoadingScreen(GameObject& time, UIPreloader& preloader) {
    GameObject& screen = engine::createObject("LoadingScreen", &time.transform());
    screen.setLayer(UILayer());
    auto& camera = engine::createObject("LoadingCamera", &screen.transform()).addComponent<render::Camera>();
    camera.projection = render::Projection::Orthographic;
    camera.orthographicSize = 1;
    camera.depth = 10;
    // Draws the UI layer alone, which is why the screen's visible parts are made through UIObject.
    camera.cullingMask = render::layerMask(UILayer());
    camera.backgroundColor = {0.05f, 0.06f, 0.08f, 1};
    // The track is 0.04 larger than the full bar both ways (1.64 by 0.1 against 1.6 by 0.06),
    // which leaves a rim of 0.02 all round.
    Box(UIObject("Track", &screen.transform(), {0, kBarY, 0}), {kBarWidth + 0.04f, 0.1f, 0.01f}, {0.2f, 0.2f, 0.24f, 1});
    GameObject& bar = UIObject("Bar", &screen.transform(), {0, kBarY, 0});
    // Starts at zero width, the same scale as the clip's first key, so no full bar shows before
    // the clip is first applied.
    Box(bar, {0, 0.06f, 0.01f}, {1, 0.6f, 0.1f, 1});
    Label(UIObject("Title", &screen.transform(), {0, 0.1f, 0}), "Loading", 64, 1.5f, 0.3f);
    auto& animation = screen.addComponent<render::Animation>();
    // The clip must not run by itself: its time stands for the loading progress and is left to the
    // preloader, which gets the animation below.
    animation.playAutomatically = false;
    animation.addClip(ProgressClip());
    preloader.loader = &animation;
}

void BuildBootScene(engine::Scene&) {
    // The time manager wakes before the loading screen: it is added first, and orders first.
    GameObject& time = engine::createObject("TimeManager");
    // Held inactive until the loading screen is wired up; otherwise the preloader could wake with
    // no animation to drive.
    time.setActive(false);
    time.addComponent<TimeManager>();
    auto& preloader = time.addComponent<UIPreloader>();
    BuildLoadingScreen(time, preloader);
    time.setActive(true);
    engine::createObject("QxSocialApiManager").addComponent<QxSocialApiManager>();
    engine::createObject("PlayFabManager").addComponent<PlayFabManager>();
    engine::createObject("DurvantFacebookManager").addComponent<DurvantFacebookManager>();
    engine::createObject("GooglePlusManager").addComponent<GooglePlusManager>();
}

// ---------------------------------------------------------------- main scene

void BuildManagers(MainSceneParts& parts) {
    GameObject& root = engine::createObject("ManagersRoot");
    // Nothing under this root wakes while it is inactive, which gives the loader its three texts
    // and the session event its target first. BuildMainScene switches it on.
    root.setActive(false);
    root.addComponent<ManagersRoot>();
    GameObject& data = engine::createObject("DurvantDataLoader", &root.transform());
    auto& loader = data.addComponent<DurvantDataLoader>();
    loader.configuration = Asset(DurvantDataLoader::configurationFile);
    loader.localization = Asset(DurvantDataLoader::localizationFile);
    loader.version = Asset(DurvantDataLoader::versionFile);
    // The advertising managers take the configuration's values: installed before its first parse.
    data.addComponent<BootAdsReceivers>();
    engine::createObject("DateTimeManager", &root.transform()).addComponent<DateTimeManager>();
    auto& sessions = engine::createObject("DurvantSessionsManager", &root.transform()).addComponent<DurvantSessionsManager>();
    engine::createObject("DurvantPlayTimeCounter", &root.transform()).addComponent<DurvantPlayTimeCounter>();
    // The two dispatchers' objects take their names from the classes' own constants, so the scene
    // and the code that uses the name cannot drift apart.
    engine::createObject(std::string(NativeDispatcher::objectName), &root.transform()).addComponent<NativeDispatcher>();
    engine::createObject(std::string(ObjCDispatcher::objectName), &root.transform()).addComponent<ObjCDispatcher>();
    engine::createObject("DurvantLogger", &root.transform()).addComponent<DurvantLogger>();
    // The main scene can also start without a preloader; then there is simply nobody to tell. The
    // handler is given as text, so renaming it has to be done here too, and the compiler will not
    // point it out.
    if (UIPreloader* preloader = engine::find<UIPreloader>())
        sessions.onSessionBegin.AddTarget(&preloader->gameObject(), "PreloaderSessionBegin");
    parts.managersRoot = &root;
}

// Makes an inactive car meant for copying: a copy has to be switched on by whoever instantiates
// it, as BuildLevel does for the scene's car.
GameObject& CarTemplate(engine::Transform& parent, const std::string& name, CarId id, render::Color color) {
    GameObject& car = engine::createObject(name, &parent);
    car.setActive(false);
    car.setLayer(LayerNames::NameToLayer("Player"));
    car.addComponent<engine::BoxCollider>(Vec3{2, 1, 4});
    car.addComponent<engine::Rigidbody>().setUseGravity(false);
    car.addComponent<PlayerKinematics>().carId = id;
    // The visible box is a child because Box scales the object it is given; on the car itself that
    // scale would reach whatever else hangs on it.
    GameObject& body = engine::createObject("Body", &car.transform());
    body.setLayer(car.layer());
    body.transform().setLocalPosition({0, 0.55f, 0});
    Box(body, {1.9f, 0.7f, 4.3f}, color);
    return car;
}

// Assembles the level under an inactive object, so bounds, sound tables, car list and slipstreams
// are in place before its components wake. The pointers stored in parts refer to objects the scene
// owns.
void BuildLevel(MainSceneParts& parts) {
    GameObject& levelObject = engine::createObject("Level");
    levelObject.setActive(false);
    auto& level = levelObject.addComponent<LevelRoot>();
    levelObject.addComponent<LevelSettings>();
    level.worldBoundsMin = {-2000, -100, -1000};
    level.worldBoundsMax = {2000, 500, 100000};

    // This holder stays active, unlike the slipstreams' one below; the car templates sleep through
    // the level's start because each is inactive itself.
    GameObject& templates = engine::createObject("CarTemplates", &levelObject.transform());
    parts.defaultCar = &CarTemplate(templates.transform(), "Car_1_europe", CarId::Car_1_europe, {0.85f, 0.08f, 0.08f, 1});
    // The car of the scene, replaced by the default car once the first level is in.
    GameObject& sceneCar = engine::instantiate(*parts.defaultCar, &levelObject.transform());
    sceneCar.setTag("Player");
    // Marks the copy active, since it was taken from an inactive template, but it wakes only when
    // the level above it is switched on.
    sceneCar.setActive(true);

    GameObject& sounds = engine::createObject("SoundPlayers", &levelObject.transform());
    // The switches reach every source of the scene: the interface sounds and the explosions' sources
    // live outside the level root.
    sounds.addComponent<DurvantSoundsManager>().useLevelRootToFindSources = false;
    BuiltInSounds::Fill(sounds.addComponent<DurvantSounds>());
    BuiltInSounds::Fill(sounds.addComponent<DurvantEffectsSounds>());

    GameObject& managers = engine::createObject("GameplayManagers", &levelObject.transform());
    managers.setTag("GameplayManagers");
    managers.addComponent<DurvantEnvironment>();
    managers.addComponent<DurvantObjectsPool>();
    managers.addComponent<DurvantLevelLoader>();
    managers.addComponent<DurvantSpawnManager>();
    managers.addComponent<DurvantEnemiesManager>();
    managers.addComponent<DurvantTutorialManager>();
    auto& gameplay = managers.addComponent<DurvantGameplay>();
    gameplay.blinkCarSound = BuiltInSounds::Clip("blink");
    GameObject& slipstreams = engine::createObject("SlipstreamTemplates", &managers.transform());
    // The inactive holder keeps the slipstream templates under it asleep when the level wakes,
    // whatever their own state.
    slipstreams.setActive(false);
    BuildSlipstreamTemplates(slipstreams, gameplay);
    // The list gets the template and not the copy standing in the scene, so later cars are made
    // from an object that has not been driven.
    gameplay.carsList.push_back(parts.defaultCar);
    parts.gameplayManagers = &managers;
    parts.level = &levelObject;
}

// Unlike the managers and the level, the UI is built on active objects. The manager's layers are
// set before BuildUIRoot receives it.
void BuildUI(MainSceneParts& parts) {
    GameObject& managerObject = engine::createObject("UIManager");
    auto& manager = managerObject.addComponent<UIManager>();
    manager.dontDestroyOnLoad = true;
    manager.uiLayers = engine::layerBit(UILayer());

    GameObject& uiObject = BuildUIRoot(manager).gameObject();
    // The UI root must have a child of exactly this name, as the result is used at once.
    parts.startPage = &uiObject.transform().find("StartPage")->gameObject();
    parts.ui = &uiObject;
}

// The celebration of the reward popups and pages, with its burst: a short spray of sparks.
void BuildFireworks() {
    // The burst template is a child kept inactive, with playOnAwake off as well, so no sparks fly
    // until the fireworks component makes use of it.
    GameObject& object = engine::createObject("DurvantFireworks");
    auto& fireworks = object.addComponent<DurvantFireworks>();
    GameObject& burst = engine::createObject("FireworksBurstTemplate", &object.transform());
    burst.setActive(false);
    auto& particles = burst.addComponent<render::ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 0.12f;
    // 400 sparks a second for 0.12 seconds make about 48, under the cap of 60; raising the rate or
    // duration much further would need a higher cap. With a lifetime of 0.9 the last spark is gone
    // after roughly one second.
    particles.emissionRate = 400;
    particles.startLifetime = 0.9f;
    particles.startSpeed = 0.6f;
    particles.startSize = 0.03f;
    particles.coneAngle = 180;
    particles.startColor = {1, 0.85f, 0.3f, 1};
    // The end colour has zero alpha, so sparks fade out instead of vanishing at the end of their
    // life.
    particles.colorOverLifeEnd = {1, 0.3f, 0.2f, 0};
    particles.maxParticles = 60;
    fireworks.burstTemplate = &burst;
}

void BuildScenery() {
    BuildFireworks();
    GameObject& sounds = engine::createObject("Sounds");
    sounds.setTag("Sounds");
    sounds.setActive(false);  // the countdown's source takes its clip when it wakes
    BuiltInSounds::Fill(sounds.addComponent<DurvantInterfaceSounds>());
    // The framework's switchboard, for scene sounds; outside the level root, so that the master
    // clock's pause and resume stay with the game's switchboard alone.
    sounds.addComponent<SoundsManager>();
    sounds.setActive(true);
    GameObject& camera = engine::createObject("MainCamera");
    camera.setTag("MainCamera");
    auto& view = camera.addComponent<render::Camera>();
    view.farClipPlane = 1000;
    // Everything except the UI layer, so interface objects standing in the same world are not
    // drawn a second time by the chase camera.
    view.cullingMask = ~render::layerMask(UILayer());
    camera.addComponent<FollowCharacter>();
    // The listener sits on a child of the camera and therefore hears from wherever the camera has
    // followed the car.
    GameObject& ears = engine::createObject("AudioListener", &camera.transform());
    ears.addComponent<engine::audio::AudioListener>();
    ears.addComponent<DurvantListener>();
}

// Pick-ups are collected by the player's car alone: the physics pairs them with nothing else.
void KeepPickUpsForThePlayer() {
    // Without a physics world there are no pairs to set, and the scene is built all the same.
    engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!world) return;
    const int pickUps = LayerNames::NameToLayer("Bonus"), player = LayerNames::NameToLayer("Player");
    // The last argument tells whether to ignore the pair: false for the player's layer, true for
    // the rest, including pick-ups against pick-ups. Going through all layers also covers ones
    // that are added later.
    for (int layer = 0; layer < engine::kLayerCount; ++layer) world->ignoreLayerCollision(pickUps, layer, layer != player);
}

// The order matters: the builders fill in parts, and AddSubsystemObjects takes it once managers,
// UI and level are all there. A new builder that reads a field of parts belongs after the one that
// sets it, and one that adds to the managers or the level belongs before the two activations.
void BuildMainScene(engine::Scene&) {
    KeepPickUpsForThePlayer();
    MainSceneParts parts;
    BuildManagers(parts);
    BuildUI(parts);
    BuildScenery();
    BuildLevel(parts);
    AddSubsystemObjects(parts);
    GameObject& coreObject = engine::createObject("DurvantCore");
    coreObject.addComponent<DurvantCore>();
    // Everything wakes now, in execution order: the data loader and the time sources first.
    parts.managersRoot->setActive(true);
    // The level comes after the managers, so its components find the loaded data and running time
    // sources when they wake.
    parts.level->setActive(true);
}

}  // namespace

// Stores the builders under their scene names without building anything, so it has to be called
// before either scene is asked for. The environments' scenes are registered along with them.
void RegisterBootScenes() {
    engine::registerScene(std::string(kBootScene), BuildBootScene);
    engine::registerScene(std::string(kMainScene), BuildMainScene);
    RegisterEnvironmentScenes();
}
