/*
 * Guards the calls to the social network: each request goes to the installed implementation only
 * when that exists and, where needed, is initialised or logged in; otherwise the caller gets an
 * empty value or an immediate negative answer. InitFacebook must have completed before Login can
 * work. Initialisation and login each race the network's callbacks against a frame-by-frame
 * time-out. For a login the first answer wins; for initialisation several endings may run, and
 * each just clears the progress flag and updates the start page if it is showing. Feed stories are
 * filled here with translated texts and the page link before they are passed on.
 */
#include "game/online/DurvantFacebookManager.h"

#include <memory>
#include <utility>

#include "core/Asserts.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/QxSocialApiManager.h"
#include "game/online/SdkFacebookImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/SocialNetwork.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* kStartPage = "StartPage";

float MasterTime() {
    // Without a TimeManager the engine's real time stands in, so the time-outs still run out.
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->TotalTime() : static_cast<float>(engine::time().realtimeSinceStartup);
}

// The start page, when it is the active one.
engine::GameObject* ActiveStartPage() {
    const UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    return page && ui->ActivePageName() == kStartPage ? &page->gameObject() : nullptr;
}

std::string Translation(const char* key) {
    const DurvantDataLoader* data = DurvantDataLoader::Instance();
    // Without loaded data the key itself is shown as the text.
    return data ? data->GetLocaleString(key) : std::string(key);
}

std::string PageLink() {
    const DurvantDataLoader* data = DurvantDataLoader::Instance();
    return data ? data->GetFacebookPageLink() : std::string();
}

// Lets through the first of the callbacks it wraps, once.
class FirstAnswer {
public:
    FacebookImplementation::Callback Wrap(FacebookImplementation::Callback callback) const {
        // The closures share ownership of the flag, so it outlives the FirstAnswer they were made
        // from, which is a local in Login.
        return [answered = answered_, callback = std::move(callback)] {
            if (*answered) return;
            *answered = true;
            // An empty callback still uses up the answer: the later ones stay silent.
            if (callback) callback();
        };
    }

private:
    std::shared_ptr<bool> answered_ = std::make_shared<bool>(false);
};

}  // namespace

void DurvantFacebookManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantFacebookManager woke");
    instance_ = this;
    // The object outlives scene loads, so Instance and a running request survive a change of
    // scene.
    engine::keepAcrossLoads(gameObject());
    InstallImplementation<SdkFacebookImplementation>();
    isInitInProgress_ = false;
}

void DurvantFacebookManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

FacebookImplementation* DurvantFacebookManager::Implementation() const {
    // The Ref tells whether the component still exists; the raw pointer alone would dangle after
    // its destruction. Callers therefore come through here and must expect null.
    return implementationComponent_ ? implementation_ : nullptr;
}

bool DurvantFacebookManager::IsLoggedIn() const {
    const FacebookImplementation* implementation = Implementation();
    return implementation && implementation->IsLoggedIn();
}

bool DurvantFacebookManager::IsInitialized() const {
    const FacebookImplementation* implementation = Implementation();
    return implementation && implementation->IsInitialized();
}

std::string DurvantFacebookManager::UserId() const { return Implementation() ? Implementation()->UserId() : ""; }
std::string DurvantFacebookManager::Token() const { return Implementation() ? Implementation()->AccessToken() : ""; }
std::string DurvantFacebookManager::Country() const { return Implementation() ? Implementation()->Country() : ""; }
std::string DurvantFacebookManager::Gender() const { return Implementation() ? Implementation()->Gender() : ""; }
std::string DurvantFacebookManager::Birthday() const { return Implementation() ? Implementation()->Birthday() : ""; }
std::string DurvantFacebookManager::UserName() const { return Implementation() ? Implementation()->Name() : ""; }

std::string DurvantFacebookManager::MeAndFriendsIdxsCommaSeparated() const {
    return Implementation() ? Implementation()->MeAndFriendsIdsCommaSeparated() : "";
}

engine::render::Sprite DurvantFacebookManager::UserPicture() const {
    return Implementation() ? Implementation()->UserPicture() : engine::render::Sprite{};
}

std::map<std::string, std::string> DurvantFacebookManager::FriendsDictionary() const {
    return Implementation() ? Implementation()->FriendsDictionary() : std::map<std::string, std::string>{};
}

bool DurvantFacebookManager::AreInvitablePicturesReady() const {
    // True without an implementation: there are no pictures to wait for, and a caller that waits
    // for them would otherwise never go on.
    return !Implementation() || Implementation()->AreInvitablePicturesReady();
}

std::string DurvantFacebookManager::AppId() const { return engine::services::socialNetwork().appId(); }
std::string DurvantFacebookManager::StoreName() const { return Translation("google_store_name"); }

void DurvantFacebookManager::InitFacebook() {
    // Set before the network is asked, so an answer given during the InitFb call can clear it and
    // isn't overwritten.
    isInitInProgress_ = true;
    // Started by the name registered in describe, which maps to DelayedInitializationFail and not
    // to the plain InitializationFail.
    startRoutine("InitializationFail");
    // Both waits start before the implementation is looked up, so the progress flag is cleared
    // even when there is none.
    startRoutine(InitializationTimeOut());
    FacebookImplementation* implementation = Implementation();
    if (!implementation) return;
    // The network may answer after this manager is destroyed; the Ref then gives null and the
    // answer is dropped.
    engine::Ref<DurvantFacebookManager> self = this;
    implementation->InitFb(
        AppId(),
        [self] {
            if (DurvantFacebookManager* manager = self.get()) manager->OnInitializedWithLogin();
        },
        [self] {
            if (DurvantFacebookManager* manager = self.get()) manager->InitializationFinished();
        });
}

// A login kept from an earlier run: its picture becomes the player's and the back end logs in
// with it.
void DurvantFacebookManager::OnInitializedWithLogin() {
    if (DurvantQxSocialApiData* data = DurvantQxSocialApiData::Instance()) data->OnFacebookPictureAvailable();
    // The back end gets the token of the restored login, so this belongs only on the path where a
    // login exists.
    if (QxSocialApiManager* backEnd = QxSocialApiManager::Instance()) backEnd->LoginWithFacebook(Token());
    InitializationFinished();
}

engine::Routine DurvantFacebookManager::DelayedInitializationFail() {
    // Not tied to the outcome: it runs its course after a success too, and then clears a flag that
    // is already clear. At 5.5 s against 4 s it normally comes after the time-out and backs it up,
    // being counted on another clock.
    co_await engine::seconds(kInitializationFailDelay);
    InitializationFail();
}

engine::Routine DurvantFacebookManager::InitializationTimeOut() {
    const float started = MasterTime();
    while (MasterTime() - started < kInitializationTimeOut) {
        // On success the routine just ends; the callbacks given to InitFb do the finishing.
        if (IsInitialized()) co_return;
        co_await engine::endOfFrame();
    }
    // Asked again because the network may have become ready during the last frame waited.
    if (!IsInitialized()) InitializationFinished();
}

void DurvantFacebookManager::InitializationFinished() {
    isInitInProgress_ = false;
    if (engine::GameObject* page = ActiveStartPage()) {
        // The button text is refreshed before the loading popup uncovers the page.
        engine::send(*page, "UpdateFacebookButtonText", false);
        engine::send(*page, "HideLoadingPopup");
    }
}

void DurvantFacebookManager::InitializationFail() {
    // Unlike InitializationFinished, this leaves the button text alone.
    isInitInProgress_ = false;
    if (engine::GameObject* page = ActiveStartPage()) engine::send(*page, "HideLoadingPopup");
}

void DurvantFacebookManager::Login(Callback success, Callback fail, Callback error) {
    FacebookImplementation* implementation = Implementation();
    if (!implementation || !implementation->IsInitialized()) {
        // The error comes before Login returns, so the caller must be ready for it by then.
        if (error) error();
        return;
    }
    // A late answer after the time-out's error is dropped: one answer per login.
    const FirstAnswer first;
    // One wrapped error serves both the time-out and the network, and success and fail share its
    // flag. If the network fails at 1 s, the time-out still calls the error at 4 s, but the flag
    // is set and nothing happens.
    Callback onError = first.Wrap(std::move(error));
    startRoutine(LoginTimeOut(onError));
    implementation->Login(kLoginPermission, first.Wrap(std::move(success)), first.Wrap(std::move(fail)), onError);
}

engine::Routine DurvantFacebookManager::LoginTimeOut(Callback error) {
    const float started = MasterTime();
    while (MasterTime() - started < kLoginTimeOut) {
        // Only a login ends the wait early; a refusal doesn't, and is left to the shared flag.
        if (IsLoggedIn()) co_return;
        co_await engine::endOfFrame();
    }
    if (IsLoggedIn()) co_return;
    engine::logWarning("Social network: no login after ", kLoginTimeOut, " s");
    // Needs no null check: Wrap returns a callable function even for an empty callback.
    error();
}

void DurvantFacebookManager::Logout() {
    // IsInitialized is false without an implementation, so the pointer needs no check of its own.
    // IsLoggedIn gives the same assurance, and the methods below rely on both.
    if (IsInitialized()) Implementation()->Logout();
}

void DurvantFacebookManager::GetFacebookFriends() {
    if (IsLoggedIn()) Implementation()->GetFriends();
}

void DurvantFacebookManager::DownloadPictures(const std::vector<std::string>& userIds, Callback picturesReady) {
    if (!IsInitialized()) {
        // Called even though nothing was downloaded, so a caller waiting for the pictures goes on.
        if (picturesReady) picturesReady();
        return;
    }
    Implementation()->DownloadPictures(userIds, std::move(picturesReady));
}

engine::render::Sprite DurvantFacebookManager::GetUsersPicture(const std::string& facebookId) const {
    return IsInitialized() ? Implementation()->GetUsersPicture(facebookId) : engine::render::Sprite{};
}

void DurvantFacebookManager::ClearPictures() {
    if (FacebookImplementation* implementation = Implementation()) implementation->ClearPictures();
}

void DurvantFacebookManager::Feed(const std::string& feedMessage, std::function<void(bool)> callback) {
    // Shares the other method's check and story, naming no friend.
    FeedToUserId("", feedMessage, std::move(callback));
}

void DurvantFacebookManager::FeedToUserId(const std::string& userId, const std::string& feedMessage,
                                          std::function<void(bool)> callback) {
    if (!IsInitialized()) {
        // A story that can't be sent is reported as not posted, before the method returns.
        if (callback) callback(false);
        return;
    }
    FeedStory story;
    story.post.toId = userId;
    // The post and its action button lead to the same page, and below they carry the same name.
    story.post.link = story.actionLink = PageLink();
    story.post.linkName = story.actionName = Translation("durvant");
    story.post.linkCaption = Translation("facebook_feed_caption");
    story.post.linkDescription = feedMessage;
    story.post.picture = iconAddress;
    Implementation()->Feed(story, std::move(callback));
}

bool DurvantFacebookManager::UserIsFriend(const std::string& userId) const {
    return IsInitialized() && IsLoggedIn() && Implementation()->UserIsFriend(userId);
}

void DurvantFacebookManager::RequestInvitableFriends(FacebookImplementation::FriendsReady callback) {
    if (!IsInitialized() || !IsLoggedIn()) {
        // A null list tells the caller that friends couldn't be asked for.
        if (callback) callback(nullptr);
        return;
    }
    Implementation()->RequestInvitableFriends(std::move(callback));
}

void DurvantFacebookManager::InviteFriend(const InvitableFriend& invitable, FacebookImplementation::InviteAnswer callback) {
    if (!IsInitialized() || !IsLoggedIn()) {
        // Refused at once, with no ids or texts to hand back.
        if (callback) callback(false, "", "");
        return;
    }
    Implementation()->InviteFriend(invitable, std::move(callback));
}
