/*
 * Takes a player from login through the first data fetch to log-out, and sends values and scores
 * in between. A login answer only fills the session; the fetch that follows uses the session's
 * token, and its success is what sets isLoggedIn_, without which StoreData and PostScore return at
 * once. Answers arrive through one callbacks table shared with the transport, so slots are filled
 * before the request that uses them goes out. Two copies of the player are kept: session_ carries
 * the token and id for requests, while loginData_ is what the screens show and may be named by the
 * leaderboard wrapper instead.
 */
#include "game/online/QxSocialApiManager.h"

#include <charconv>

#include "core/Asserts.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;

namespace {

// A stored value's text as an int; text that is not one gives 0.
int ParseStored(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what turns "12a"
    // into 0 instead of 12. A number too large for an int sets the error and gives 0 as well.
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
    if (defaultBackendUrl_.empty()) {
        engine::logInfo("QxSocialApiManager: no back-end address; playing offline");
        return;
    }
    auto http = std::make_unique<HttpQxSocialApiImplementation>(*this, defaultBackendUrl_);
    engine::Ref<QxSocialApiManager> self = this;
    http->publicFieldCheck = [self](std::string_view name) { return self && self->CheckPublicFields(name); };
    engine::logInfo("QxSocialApiManager: back end at ", http->URL());
    // The move leaves http empty, so the field check and the logged URL have to come before it.
    SetImplementation(std::move(http));
}

bool QxSocialApiManager::CheckPublicFields(std::string_view name) const {
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    return name == (display ? display->levelPropertyName : levelPropertyName);
}

void QxSocialApiManager::onDestroy() {
    // Only the registered manager clears the pointer; destroying another one leaves the current
    // instance in place.
    if (instance_ == this) instance_ = nullptr;
}

void QxSocialApiManager::SetImplementation(std::unique_ptr<QxSocialApiImplementation> implementation) {
    implementation_ = std::move(implementation);
    // The table belongs to the manager and outlives a change of transport, so a new transport
    // answers into the same slots. A null transport is allowed and means playing offline.
    if (implementation_) implementation_->SetCallbacksHandler(callbacksHandler_);
}

void QxSocialApiManager::LoginAsGuest() {
    requestsWereAborted_ = false;
    // Clearing the session first matters: OnLoginSuccess drops a guest login while a non-guest
    // session still holds a token.
    Logout();
    if (LoginData::GuestLoginDataIsSaved()) {
        OnLoginSuccess(LoginData::LoadPlayerPrefsGuest());
        // Set after the call, because OnLoginSuccess clears this flag for every login it accepts.
        sessionIsSavedGuest_ = true;
        return;
    }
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
    loginData_ = session_ = LoginData::InvalidLogin();
    namedByWrapper_ = false;
    sessionIsSavedGuest_ = false;
    lastRequestedScores_.clear();
    backEndScores_.reset();
    friends_.reset();
    requestsWereAborted_ = false;
    ResetTokenExpirationToNone();
    SetDefaultLoginSlots();
}

void QxSocialApiManager::StoreData(const std::vector<QxSocialApiUtils::DataToStore>& data) {
    if (!isLoggedIn_ || !implementation_) return;
    // The slots are shared, so one left from an earlier store must not answer for this one.
    callbacksHandler_->storeDataSuccessCallback.Clear();
    callbacksHandler_->storeDataFailCallback.Set([] { engine::logWarning("QxSocialApiManager: storing values failed"); });
    implementation_->StoreData(session_.Token(), data);
}

void QxSocialApiManager::PostScore(const std::string& leaderboard, std::int64_t score, const std::string& country) {
    if (!isLoggedIn_ || !implementation_) return;
    requestsWereAborted_ = false;
    // The captures are copies, since the answer may come after the caller's strings are gone.
    callbacksHandler_->postScoreSuccessCallback.Set([leaderboard, score] {
        engine::logInfo("QxSocialApiManager: posted ", score, " to ", leaderboard);
    });
    callbacksHandler_->postScoreFailCallback.Set([] { engine::logWarning("QxSocialApiManager: posting the score failed"); });
    // Id and token both come from session_, not from loginData_, which the wrapper may have
    // replaced with its own naming of the player.
    implementation_->PostScore(session_.Token(), hmacKey, session_.Id(), score, leaderboard, country);
}

// A new guest stores level 1 as a public value once; every guest login is saved again.
void QxSocialApiManager::OnLoginSuccess(const LoginData& data) {
    // The start-up guest login may answer after the social network's: that session stays.
    if (data.Type() == LoginType::Guest && session_.Type() != LoginType::Guest && !session_.Token().empty()) {
        engine::logInfo("QxSocialApiManager: a guest login answered after the social-network login; that one stays");
        return;
    }
    session_ = data;
    sessionIsSavedGuest_ = false;
    if (!namedByWrapper_) loginData_ = data;
    if (data.Type() == LoginType::Guest) {
        ResetTokenExpirationToNone();
        // Asked before the save below; after it a guest always counts as saved and the first level
        // would never be stored. A guest restored from the settings skips this, so its stored
        // level is not put back to 1.
        if (!LoginData::GuestLoginDataIsSaved() && implementation_)
            implementation_->StoreData(data.Token(), {{levelPropertyName, std::int64_t{1}, true}});
        data.SaveGuestToPlayerPrefs();
    } else {
        SetTokenExpirationData(data.Expires());
        if (DurvantNotificationManager* notifications = DurvantNotificationManager::Instance())
            notifications->OnLoginSuccessuful();
    }
    // The login is not complete yet: OnFetchPlayerDataAtLoginSuccess sets isLoggedIn_ once the
    // data is in.
    FetchPlayerDataAtLogin();
}

void QxSocialApiManager::OnLoginFail() {
    engine::logWarning("QxSocialApiManager: the back-end login failed; playing offline");
    session_ = LoginData::InvalidLogin();
    if (!namedByWrapper_) loginData_ = session_;
    isLoggedIn_ = false;
    // Whoever waits for a social-network login has to hear of the failure too, as no data fetch
    // follows to tell them.
    EndFacebookLoginWait(false);
}

void QxSocialApiManager::FetchPlayerDataAtLogin() {
    engine::Ref<QxSocialApiManager> self = this;
    callbacksHandler_->getDataSuccessCallback.Set([self](const std::vector<QxSocialApiUtils::RetrievedData>& data) {
        if (QxSocialApiManager* manager = self.get()) manager->OnFetchPlayerDataAtLoginSuccess(data);
    });
    callbacksHandler_->getDataFailCallback.Set([self] {
        if (QxSocialApiManager* manager = self.get()) manager->OnFetchPlayerDataAtLoginFail();
    });
    // Without a transport no answer comes and isLoggedIn_ stays as it was, so a saved guest can
    // have a session offline without being logged in.
    if (implementation_)
        implementation_->GetData(session_.Token(), {levelPropertyName}, std::vector<std::string>{session_.Id()});
}

void QxSocialApiManager::OnFetchPlayerDataAtLoginSuccess(const std::vector<QxSocialApiUtils::RetrievedData>& data) {
    for (const auto& user : data) {
        if (user.userId != session_.Id()) continue;
        for (const auto& stored : user.data) {
            if (!stored.HasValue()) continue;
            if (stored.name == levelPropertyName) lastStoredLevel = ParseStored(stored.ValueText());
            else if (stored.name == experiencePropertyName) lastStoredExperience = ParseStored(stored.ValueText());
        }
    }
    // Set even when no row or value matched: a player with nothing stored is logged in with the
    // last stored values unchanged. It has to precede the friends request below, which is refused
    // while not logged in.
    isLoggedIn_ = true;
    if (session_.Type() == LoginType::Guest) return;
    GetFriendsLevelsForRankBar();  // a social-network or sign-in player's friends
    if (session_.Type() == LoginType::Facebook) EndFacebookLoginWait(true);
}

// A back end that cannot give the player's data (a stale saved guest, a server in trouble)
// leaves the player logged out: nothing is posted or stored until the next login.
void QxSocialApiManager::OnFetchPlayerDataAtLoginFail() {
    // When a replacement login takes over, its own answers settle the state, so nothing is reset
    // here.
    if (ReplaceRejectedSavedGuest()) return;
    engine::logWarning("QxSocialApiManager: the player's data could not be fetched; playing offline");
    lastStoredLevel = lastStoredExperience = 0;
    isLoggedIn_ = false;
    EndFacebookLoginWait(false);
}
