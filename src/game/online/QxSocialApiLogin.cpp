// The back end's social-network login, the login slots and the token's lifecycle.
#include "game/online/DurvantFacebookManager.h"
#include "game/online/FacebookUtil.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/SocialNetwork.h"

using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using ErrorCode = QxSocialApiUtils::ErrorCodeUtils::ErrorCode;

namespace {

double RealTimeSinceStartup() { return engine::time().realtimeSinceStartup; }

UtcDateTime TrustedNow() {
    const DateTimeManager* dates = DateTimeManager::Instance();
    if (!dates) return DeviceUtcNow();
    UtcDateTime now;
    bool valid = false;
    dates->GetDate(now, valid);
    return now;
}

}  // namespace

void QxSocialApiManager::SetDefaultLoginSlots() {
    engine::Ref<QxSocialApiManager> self = this;
    callbacksHandler_->loginSuccessCallback.Set([self](const LoginData& data) {
        if (QxSocialApiManager* manager = self.get()) manager->OnLoginSuccess(data);
    });
    callbacksHandler_->loginFailCallback.Set([self] {
        if (QxSocialApiManager* manager = self.get()) manager->OnLoginFail();
    });
}

void QxSocialApiManager::LoginWithFacebook(const std::string& facebookToken, std::function<void(bool)> additionalCallback) {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (PlayFabManager* wrapper = PlayFabManager::Instance(); wrapper && facebook) {
        const std::string graph = engine::services::socialNetwork().graphAddress();
        const std::string avatar = FacebookUtil::PublicPictureAddress(graph, facebook->UserId(), 58).value_or("");
        wrapper->TryBindWithFacebook(facebookToken, facebook->UserName(), avatar, {});
    }
    additionalFacebookLoginCallback_ = std::move(additionalCallback);
    if (!implementation_) {
        engine::logInfo("QxSocialApiManager: no back end; the social network's login stays off the back end");
        EndFacebookLoginWait(true);
        return;
    }
    requestsWereAborted_ = false;
    SetDefaultLoginSlots();
    implementation_->Login(apiKey, LoginType::Facebook, facebookToken);
}

void QxSocialApiManager::EndFacebookLoginWait(bool success) {
    std::function<void(bool)> callback = std::move(additionalFacebookLoginCallback_);
    additionalFacebookLoginCallback_ = {};
    if (callback) callback(success);
}

// A saved guest whose token the back end refuses (expired) logs in again with its credential;
// one without a credential, or whose credential is refused too (a wiped server), is replaced by
// a new guest.
bool QxSocialApiManager::ReplaceRejectedSavedGuest() {
    if (!sessionIsSavedGuest_ || !implementation_ || implementation_->LastFailureCode() != ErrorCode::InvalidToken)
        return false;
    const LoginData saved = LoginData::LoadPlayerPrefsGuest();
    if (saved.GuestSecret().empty()) {
        ReplaceSavedGuest();
        return true;
    }
    engine::logInfo("QxSocialApiManager: the saved guest's session has ended; logging in again with its credential");
    Logout();
    engine::Ref<QxSocialApiManager> self = this;
    callbacksHandler_->loginFailCallback.Set([self] {
        QxSocialApiManager* manager = self.get();
        if (!manager) return;
        if (manager->implementation_ && manager->implementation_->LastFailureCode() == ErrorCode::InvalidToken)
            manager->ReplaceSavedGuest();
        else
            manager->OnLoginFail();
    });
    implementation_->LoginAsSavedGuest(apiKey, saved.Id(), saved.GuestSecret());
    return true;
}

void QxSocialApiManager::ReplaceSavedGuest() {
    engine::logWarning("QxSocialApiManager: the back end no longer knows the saved guest; logging in as a new guest");
    LoginData::ClearPlayerPrefsGuest();
    LoginAsGuest();
}

// ---- Token lifecycle

void QxSocialApiManager::SetTokenExpirationData(std::int64_t expires) {
    shouldRefreshToken_ = true;
    tokenExpirationDate_ = UtcDateTime(std::chrono::seconds(expires));
    tokenRefreshRetiresCounter_ = 0;
}

void QxSocialApiManager::ResetTokenExpirationToNone() {
    shouldRefreshToken_ = false;
    tokenExpirationDate_ = minDate;
    tokenRefreshRetiresCounter_ = 0;
}

void QxSocialApiManager::update() {
    if (shouldRefreshToken_ && RealTimeSinceStartup() - lastTokenCheckRealtimeSinceStartup_ >= refreshPeriodInSeconds)
        DoTokenExpirationCheck();
}

void QxSocialApiManager::onApplicationPause(bool paused) {
    if (!paused && shouldRefreshToken_) DoTokenExpirationCheck();
}

void QxSocialApiManager::DoTokenExpirationCheck() {
    if (TrustedNow() + std::chrono::seconds(static_cast<int>(refreshPeriodInSeconds)) >= tokenExpirationDate_)
        RequestTokenRefresh();
    lastTokenCheckRealtimeSinceStartup_ = RealTimeSinceStartup();
}

void QxSocialApiManager::RequestTokenRefresh() {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (session_.Type() != LoginType::Facebook || !facebook || !facebook->IsLoggedIn() || !implementation_) return;
    engine::Ref<QxSocialApiManager> self = this;
    callbacksHandler_->loginSuccessCallback.Set([self](const LoginData& data) {
        if (QxSocialApiManager* manager = self.get()) manager->OnTokenRefreshSuccess(data);
    });
    callbacksHandler_->loginFailCallback.Set([self] {
        if (QxSocialApiManager* manager = self.get()) manager->OnTokenRefreshFail();
    });
    implementation_->Login(apiKey, LoginType::Facebook, facebook->Token());
}

void QxSocialApiManager::OnTokenRefreshSuccess(const LoginData& data) {
    session_.RefreshToken(data.Token());
    if (!namedByWrapper_) loginData_.RefreshToken(data.Token());
    SetTokenExpirationData(data.Expires());
    lastTokenCheckRealtimeSinceStartup_ = RealTimeSinceStartup();
}

void QxSocialApiManager::OnTokenRefreshFail() {
    engine::logWarning("QxSocialApiManager: refreshing the login failed");
    if (++tokenRefreshRetiresCounter_ <= numTokenRefreshRetriesOnFail) startRoutine(RetryTokenRefresh());
}

engine::Routine QxSocialApiManager::RetryTokenRefresh() {
    co_await engine::seconds(tokenRefreshRetriesDelaySeconds);
    RequestTokenRefresh();
    lastTokenCheckRealtimeSinceStartup_ = RealTimeSinceStartup();
}
