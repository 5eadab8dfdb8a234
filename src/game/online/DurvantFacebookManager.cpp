#include "game/online/DurvantFacebookManager.h"

#include "core/Asserts.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/SocialNetwork.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* kStartPage = "StartPage";

float MasterTime() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->TotalTime() : static_cast<float>(engine::time().realtimeSinceStartup);
}

// The start page, when it is the active one.
engine::GameObject* ActiveStartPage() {
    const UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page && ui->ActivePageName() == kStartPage ? &page->gameObject() : nullptr;
}

}  // namespace

void DurvantFacebookManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantFacebookManager woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
    isInitInProgress_ = false;
}

void DurvantFacebookManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool DurvantFacebookManager::IsLoggedIn() const { return engine::services::socialNetwork().isLoggedIn(); }

bool DurvantFacebookManager::IsInitialized() const { return engine::services::socialNetwork().isInitialized(); }

std::string DurvantFacebookManager::UserId() const {
    const auto token = engine::services::socialNetwork().accessToken();
    return token ? token->userId : std::string();
}

void DurvantFacebookManager::InitFacebook() {
    isInitInProgress_ = true;
    startRoutine("InitializationFail");
    startRoutine(InitializationTimeOut());
    engine::Ref<DurvantFacebookManager> self = this;
    engine::services::socialNetwork().initialize([self] {
        if (DurvantFacebookManager* manager = self.get()) manager->InitializationFinished();
    });
}

engine::Routine DurvantFacebookManager::DelayedInitializationFail() {
    co_await engine::seconds(kInitializationFailDelay);
    InitializationFail();
}

engine::Routine DurvantFacebookManager::InitializationTimeOut() {
    const float started = MasterTime();
    while (MasterTime() - started < kInitializationTimeOut) {
        if (IsInitialized()) co_return;
        co_await engine::endOfFrame();
    }
    if (!IsInitialized()) InitializationFinished();
}

void DurvantFacebookManager::InitializationFinished() {
    isInitInProgress_ = false;
    if (engine::GameObject* page = ActiveStartPage()) {
        engine::send(*page, "UpdateFacebookButtonText", false);
        engine::send(*page, "HideLoadingPopup");
    }
}

void DurvantFacebookManager::InitializationFail() {
    isInitInProgress_ = false;
    if (engine::GameObject* page = ActiveStartPage()) engine::send(*page, "HideLoadingPopup");
}
