#include "game/startup/UIPreloader.h"

#include "core/native/UtilsBindings.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animation.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* kFirstEnvironment = "scene_eu";

}  // namespace

void UIPreloader::awake() {
    if (engine::render::Animation* animation = loader.get())
        if (const engine::render::AnimationClip* clip = animation->clip()) loaderClip = clip->name();
    // The loading screen sits on (or below) the time manager's object and goes along with it.
    engine::keepAcrossLoads(transform().root().gameObject());
}

// The online logins start with the loading screen: a guest login to the back end unless one is
// in place, and the social network's initialisation.
void UIPreloader::start() {
    if (QxSocialApiManager* social = QxSocialApiManager::Instance(); social && !social->IsLoggedIn())
        social->LoginAsGuest();
    if (DurvantFacebookManager* facebook = DurvantFacebookManager::Instance()) facebook->InitFacebook();
    firstFrame = true;
}

void UIPreloader::update() {
    if (!firstFrame) return;
    firstFrame = false;
    startRoutine("LoadLevel");
}

float UIPreloader::Progress() const {
    engine::render::Animation* animation = loader.get();
    engine::render::AnimationState* state = animation ? animation->state(loaderClip) : nullptr;
    return state ? state->normalizedTime() : 0.f;
}

void UIPreloader::SetProgress(float normalisedTime) {
    engine::render::Animation* animation = loader.get();
    engine::render::AnimationState* state = animation ? animation->state(loaderClip) : nullptr;
    if (!state) return;
    state->setNormalizedTime(normalisedTime);
    animation->sample();
}

engine::Routine UIPreloader::LoadLevel() {
    engine::Engine& world = engine::Engine::current();
    if (engine::render::Animation* animation = loader.get(); animation && animation->play(loaderClip)) {
        engine::render::AnimationState* state = animation->state(loaderClip);
        state->speed = 0;
        SetProgress(0);
    }

    asyncLoad = world.loadScene(sceneToLoad);
    while (!asyncLoad->isDone()) {
        SetProgress(asyncLoad->progress() * 0.5f);
        co_await engine::endOfFrame();
    }
    asyncLoad.reset();
    QRT::Tavrix::UtilsBindings::ConsoleLog("***** SCENE LOADED!!!! ");

    asyncLoad = world.loadScene(kFirstEnvironment, engine::LoadMode::Additive);
    while (!asyncLoad->isDone()) {
        SetProgress(asyncLoad->progress() * 0.5f + 0.5f);
        co_await engine::endOfFrame();
    }
    asyncLoad.reset();
    SendLoadNewLevel();
    SetProgress(1);

    while (!sessionHasBegun) co_await engine::endOfFrame();
    if (UIManager* ui = UIManager::Get()) ui->GoToPage(pageToLoad);
    else engine::logError("UIPreloader: no UI manager to open \"", pageToLoad, "\" with");
    // The loading screen steps aside for the pages; the component stays idle on the kept object.
    if (engine::render::Animation* animation = loader.get()) animation->gameObject().setActive(false);
    finished_ = true;
}

void UIPreloader::SendLoadNewLevel() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    if (!managers || !managers->getComponent<DurvantGameplay>()) {
        // The start page still opens: the game is of no use, but the loading screen does not hang.
        engine::logError("UIPreloader: \"", sceneToLoad, "\" has no run controller tagged \"GameplayManagers\"");
        return;
    }
    engine::send(*managers, "LoadNewLevel", true, engine::Delivery::Required);
}
