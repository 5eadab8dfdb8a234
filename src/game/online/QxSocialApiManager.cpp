#include "game/online/QxSocialApiManager.h"

#include <charconv>

#include "core/Asserts.h"
#include "game/online/PlayFabManager.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "ui/framework/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;

namespace {

// A stored value's text as an int; text that is not one gives 0.
int ParseStored(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void QxSocialApiManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second QxSocialApiManager woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
    lastStoredLevel = lastStoredExperience = 0;
    requestsWereAborted_ = false;
    scoresForIngameAreReady_ = false;
}

const std::vector<QxSocialApiUtils::ScoreData>& QxSocialApiManager::LastRequestedScores() const {
    const PlayFabManager* wrapper = PlayFabManager::Instance();
    return wrapper ? wrapper->scores : lastRequestedScores_;
}

void QxSocialApiManager::GetScoresForIngame(const std::string&) { scoresForIngameAreReady_ = true; }

void QxSocialApiManager::GetScoresForRankingPage(const ScoreRequest& request) {
    requestsWereAborted_ = false;
    lastRankingPageRequest_ = request;
    const UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    auto* rankings = page ? page->gameObject().getComponent<UIRankingsPage>() : nullptr;
    if (rankings && rankings->gameObject().activeInHierarchy()) rankings->OnRankingsAvailable({});
}

void QxSocialApiManager::StopAnyRequest() {
    requestsWereAborted_ = true;
    scoresForIngameAreReady_ = false;
}

void QxSocialApiManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void QxSocialApiManager::SetImplementation(std::unique_ptr<QxSocialApiImplementation> implementation) {
    implementation_ = std::move(implementation);
    if (implementation_) implementation_->SetCallbacksHandler(callbacksHandler_);
}

void QxSocialApiManager::LoginAsGuest() {
    requestsWereAborted_ = false;
    Logout();
    if (LoginData::GuestLoginDataIsSaved()) {
        OnLoginSuccess(LoginData::LoadPlayerPrefsGuest());
        return;
    }
    engine::Ref<QxSocialApiManager> self = this;
    callbacksHandler_->loginSuccessCallback.Set([self](const LoginData& data) {
        if (QxSocialApiManager* manager = self.get()) manager->OnLoginSuccess(data);
    });
    callbacksHandler_->loginFailCallback.Set([self] {
        if (QxSocialApiManager* manager = self.get()) manager->OnLoginFail();
    });
    if (implementation_) implementation_->Login(apiKey, LoginType::Guest, "");
    else engine::logInfo("QxSocialApiManager: no back end; the guest login gets no answer");
}

void QxSocialApiManager::LoginWithGoogle(const std::string& googleToken) {
    requestsWereAborted_ = false;
    Logout();
    if (implementation_) implementation_->Login(apiKey, LoginType::Google, googleToken);
    else engine::logInfo("QxSocialApiManager: no back end; the sign-in's login gets no answer");
}

void QxSocialApiManager::Logout() {
    isLoggedIn_ = false;
    lastStoredLevel = lastStoredExperience = 0;
    loginData_ = LoginData::InvalidLogin();
    lastRequestedScores_.clear();
    requestsWereAborted_ = false;
}

void QxSocialApiManager::StoreData(const std::vector<QxSocialApiUtils::DataToStore>& data) {
    if (isLoggedIn_ && implementation_) implementation_->StoreData(loginData_.Token(), data);
}

// A new guest stores level 1 as a public value once; every guest login is saved again.
void QxSocialApiManager::OnLoginSuccess(const LoginData& data) {
    loginData_ = data;
    if (data.Type() == LoginType::Guest) {
        if (!LoginData::GuestLoginDataIsSaved() && implementation_)
            implementation_->StoreData(data.Token(), {{levelPropertyName, std::int64_t{1}, true}});
        data.SaveGuestToPlayerPrefs();
    }
    FetchPlayerDataAtLogin();
}

void QxSocialApiManager::OnLoginFail() {
    loginData_ = LoginData::InvalidLogin();
    isLoggedIn_ = false;
}

void QxSocialApiManager::FetchPlayerDataAtLogin() {
    engine::Ref<QxSocialApiManager> self = this;
    callbacksHandler_->getDataSuccessCallback.Set([self](const std::vector<QxSocialApiUtils::RetrievedData>& data) {
        if (QxSocialApiManager* manager = self.get()) manager->OnFetchPlayerDataAtLoginSuccess(data);
    });
    callbacksHandler_->getDataFailCallback.Set([self] {
        if (QxSocialApiManager* manager = self.get()) manager->OnFetchPlayerDataAtLoginFail();
    });
    if (implementation_)
        implementation_->GetData(loginData_.Token(), {levelPropertyName}, std::vector<std::string>{loginData_.Id()});
}

void QxSocialApiManager::OnFetchPlayerDataAtLoginSuccess(const std::vector<QxSocialApiUtils::RetrievedData>& data) {
    for (const auto& user : data) {
        if (user.userId != loginData_.Id()) continue;
        for (const auto& stored : user.data) {
            if (!stored.HasValue()) continue;
            if (stored.name == levelPropertyName) lastStoredLevel = ParseStored(stored.ValueText());
            else if (stored.name == experiencePropertyName) lastStoredExperience = ParseStored(stored.ValueText());
        }
    }
    isLoggedIn_ = true;
}

// The player counts as logged in all the same, with nothing stored.
void QxSocialApiManager::OnFetchPlayerDataAtLoginFail() {
    lastStoredLevel = lastStoredExperience = 0;
    isLoggedIn_ = true;
}
