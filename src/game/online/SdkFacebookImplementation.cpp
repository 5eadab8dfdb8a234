#include "game/online/SdkFacebookImplementation.h"

#include <memory>
#include <utility>

#include "data/DurvantDataLoader.h"
#include "game/online/FacebookUtil.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"

using engine::services::SocialResponse;

namespace {

engine::services::SocialNetwork& Network() { return engine::services::socialNetwork(); }

// Pictures are small: a larger answer is refused.
engine::web::RequestOptions PictureOptions() {
    engine::web::RequestOptions options;
    options.maxBodySize = 1024 * 1024;
    options.totalTimeout = std::chrono::seconds(15);
    return options;
}

// The picture a finished image request brought; none, with a log line, when it failed.
engine::render::Sprite PictureOf(const engine::web::WebRequest& request, std::string_view what) {
    if (!request.error().empty() || !request.image()) {
        engine::logError("Social network: the picture of ", what, " did not come: ", engine::clipForLog(request.error()));
        return {};
    }
    return engine::render::Sprite::of(std::make_shared<engine::render::Texture>(*request.image()),
                                      SdkFacebookImplementation::kPicturePixelsPerUnit);
}

std::string Text(const engine::codec::Json& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// month/day/year as year-month-day; other texts stay as they are.
std::string IsoBirthday(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '/') parts.emplace_back();
        else parts.back() += c;
    }
    if (parts.size() <= 2) return text;
    std::string date = parts[2];
    date += "-";
    date += parts[0];
    date += "-";
    date += parts[1];
    return date;
}

std::string Translation(const char* key) {
    const DurvantDataLoader* data = DurvantDataLoader::Instance();
    return data ? data->GetLocaleString(key) : std::string(key);
}


}  // namespace

bool SdkFacebookImplementation::IsLoggedIn() const { return Network().isLoggedIn(); }

std::string SdkFacebookImplementation::UserId() const {
    const auto token = Network().accessToken();
    return token ? token->userId : std::string();
}

std::string SdkFacebookImplementation::AccessToken() const {
    const auto token = Network().accessToken();
    return token ? token->token : std::string();
}

std::string SdkFacebookImplementation::MeAndFriendsIdsCommaSeparated() const {
    std::string ids = UserId();
    for (const auto& [id, name] : friendsById_) {
        ids += ",";
        ids += id;
    }
    return ids;
}

void SdkFacebookImplementation::InitFb(const std::string&, Callback initWithSuccessfulLogin, Callback initWithoutLogin) {
    if (isInitialized_) return;
    facebookLoginSuccessCallback_ = std::move(initWithSuccessfulLogin);
    facebookLoginFailCallback_ = initWithoutLogin;
    loginErrorCallback_ = std::move(initWithoutLogin);
    engine::Ref<SdkFacebookImplementation> self = this;
    Network().initialize([self] {
        if (SdkFacebookImplementation* facebook = self.get()) facebook->OnInitialized();
    });
}

void SdkFacebookImplementation::OnInitialized() {
    isInitialized_ = true;
    if (loginHasBeenCalled_) return;
    if (Network().isLoggedIn()) OnLoginSuccess();  // a login kept from an earlier run
    else FailLogin();
}

void SdkFacebookImplementation::DropCallbacks() {
    facebookLoginSuccessCallback_ = facebookLoginFailCallback_ = loginErrorCallback_ = nullptr;
}

void SdkFacebookImplementation::FailLogin() {
    Callback fail = std::move(facebookLoginFailCallback_);
    DropCallbacks();
    if (fail) fail();
}

void SdkFacebookImplementation::Login(const std::string& permission, Callback success, Callback fail, Callback error) {
    facebookLoginSuccessCallback_ = std::move(success);
    facebookLoginFailCallback_ = std::move(fail);
    loginErrorCallback_ = std::move(error);
    meApiCallIsCompleted_ = myPictureApiCallIsCompleted_ = getFriendsCallCompleted_ = false;
    getInvitableFriendsCallCompleted_ = false;
    loginHasBeenCalled_ = true;
    const int serial = ++loginSerial_;
    engine::Ref<SdkFacebookImplementation> self = this;
    Network().loginWithReadPermissions({permission}, [self, serial](const engine::services::SocialLoginResponse& answer) {
        SdkFacebookImplementation* facebook = self.get();
        if (!facebook || facebook->loginSerial_ != serial) return;
        if (!answer.error.empty()) {
            engine::logWarning("Social network: the login failed: ", engine::clipForLog(answer.error));
            Callback error = std::move(facebook->loginErrorCallback_);
            facebook->DropCallbacks();
            if (error) error();
        } else if (answer.loggedIn) {
            facebook->OnLoginSuccess();
        } else {
            facebook->FailLogin();  // declined
        }
    });
}

void SdkFacebookImplementation::OnLoginSuccess() {
    const int serial = loginSerial_;
    engine::Ref<SdkFacebookImplementation> self = this;
    auto current = [self, serial]() -> SdkFacebookImplementation* {
        SdkFacebookImplementation* facebook = self.get();
        return facebook && facebook->loginSerial_ == serial ? facebook : nullptr;
    };
    Network().graphGet("/me", [current](const SocialResponse& answer) {
        if (SdkFacebookImplementation* facebook = current()) facebook->OnProfile(answer);
    });
    if (auto address = FacebookUtil::PublicPictureAddress(Network().graphAddress(), UserId(), pictureResolution)) {
        startRoutine(DownloadOwnPicture(std::move(*address)));
    } else {
        engine::logInfo("Social network: no picture address for the player");
        userPicture_ = {};
        myPictureApiCallIsCompleted_ = true;
    }
    GetFriends();
    Network().graphGet("/me/invitable_friends", [current](const SocialResponse& answer) {
        if (SdkFacebookImplementation* facebook = current()) facebook->OnInvitableFriends(answer);
    });
    startRoutine(WaitForLoginAnswers());
}

engine::Routine SdkFacebookImplementation::WaitForLoginAnswers() {
    const int serial = loginSerial_;
    while (!(meApiCallIsCompleted_ && myPictureApiCallIsCompleted_ && getFriendsCallCompleted_)) {
        co_await engine::endOfFrame();
        if (loginSerial_ != serial) co_return;
    }
    Callback success = std::move(facebookLoginSuccessCallback_);
    DropCallbacks();
    if (success) success();
}

// Personal values are kept, never logged.
void SdkFacebookImplementation::OnProfile(const SocialResponse& answer) {
    country_.clear();
    gender_.clear();
    birthday_.clear();
    name_.clear();
    if (answer.ok() && answer.result.is_object()) {
        country_ = Text(answer.result, "locale");
        gender_ = Text(answer.result, "gender");
        birthday_ = IsoBirthday(Text(answer.result, "birthday"));
        name_ = Text(answer.result, "name");
    } else if (!answer.ok()) {
        engine::logWarning("Social network: the profile did not come: ", engine::clipForLog(answer.error));
    }
    meApiCallIsCompleted_ = true;
}

engine::Routine SdkFacebookImplementation::DownloadOwnPicture(std::string address) {
    const int serial = loginSerial_;
    auto request = engine::web::webClient().getImage(std::move(address), PictureOptions());
    co_await engine::done(request);
    if (loginSerial_ != serial) co_return;
    userPicture_ = PictureOf(*request, "the player");
    myPictureApiCallIsCompleted_ = true;
}

void SdkFacebookImplementation::GetFriends() {
    const int serial = loginSerial_;
    engine::Ref<SdkFacebookImplementation> self = this;
    Network().graphGet("/me/friends", [self, serial](const SocialResponse& answer) {
        SdkFacebookImplementation* facebook = self.get();
        if (!facebook || facebook->loginSerial_ != serial) return;
        facebook->OnFriends(answer);
    });
}

void SdkFacebookImplementation::OnFriends(const SocialResponse& answer) {
    getFriendsCallCompleted_ = true;
    if (!answer.ok()) {
        engine::logWarning("Social network: the friends did not come: ", engine::clipForLog(answer.error));
        return;
    }
    const auto data = answer.result.is_object() ? answer.result.find("data") : answer.result.end();
    if (data == answer.result.end() || !data->is_array()) return;
    for (const auto& entry : *data) {
        const std::string id = entry.is_object() ? Text(entry, "id") : std::string();
        if (!id.empty() && entry.contains("name")) friendsById_[id] = Text(entry, "name");
    }
    engine::logInfo("Social network: ", friendsById_.size(), " friends");
}

void SdkFacebookImplementation::OnInvitableFriends(const SocialResponse& answer) {
    invitableFriends_.clear();
    const auto data = answer.ok() && answer.result.is_object() ? answer.result.find("data") : answer.result.end();
    if (data != answer.result.end() && data->is_array()) {
        for (const auto& entry : *data) {
            if (!entry.is_object()) continue;
            std::string url;
            if (const auto picture = entry.find("picture"); picture != entry.end() && picture->is_object())
                if (const auto inner = picture->find("data"); inner != picture->end() && inner->is_object())
                    url = Text(*inner, "url");
            invitableFriends_.emplace_back(Text(entry, "id"), Text(entry, "name"), std::move(url));
        }
    } else if (!answer.ok()) {
        engine::logWarning("Social network: the invitable friends did not come: ", engine::clipForLog(answer.error));
    }
    engine::logInfo("Social network: ", invitableFriends_.size(), " invitable friends");
    getInvitableFriendsCallCompleted_ = true;
    if (!invitableFriends_.empty()) startRoutine(DownloadInvitablePictures());
}

// These pictures stay with the friends, outside the cache.
engine::Routine SdkFacebookImplementation::DownloadInvitablePictures() {
    const int serial = loginSerial_;
    areInvitablePicturesReady_ = false;
    for (std::size_t i = 0; i < invitableFriends_.size(); ++i) {
        const auto address = FacebookUtil::SecurePictureAddress(invitableFriends_[i].PictureUrl());
        if (!address) {
            engine::logWarning("Social network: an invitable friend's picture address is refused");
            continue;
        }
        auto request = engine::web::webClient().getImage(*address, PictureOptions());
        co_await engine::done(request);
        if (loginSerial_ != serial || i >= invitableFriends_.size()) co_return;
        invitableFriends_[i].SetPicture(PictureOf(*request, "an invitable friend"));
    }
    areInvitablePicturesReady_ = true;
}

void SdkFacebookImplementation::RequestInvitableFriends(FriendsReady invitableFriendsReady) {
    startRoutine(WaitForInvitableFriends(std::move(invitableFriendsReady)));
}

engine::Routine SdkFacebookImplementation::WaitForInvitableFriends(FriendsReady ready) {
    while (!getInvitableFriendsCallCompleted_) co_await engine::endOfFrame();
    if (ready) ready(&invitableFriends_);
}

void SdkFacebookImplementation::DownloadPictures(const std::vector<std::string>& userIds, Callback picturesReady) {
    std::vector<std::string> missing;
    for (const auto& id : userIds)
        if (!pictures_.Contains(id)) missing.push_back(id);
    if (missing.empty()) {
        if (picturesReady) picturesReady();
        return;
    }
    startRoutine(DownloadRequestedPictures(std::move(missing), std::move(picturesReady)));
}

// One picture at a time, each stored under the id it was asked for; an id that may not go into
// an address is stored without a picture.
engine::Routine SdkFacebookImplementation::DownloadRequestedPictures(std::vector<std::string> ids, Callback picturesReady) {
    for (const auto& id : ids) {
        const auto address = FacebookUtil::PublicPictureAddress(Network().graphAddress(), id, pictureResolution);
        if (!address) {
            engine::logWarning("Social network: no picture address for a player id of ", id.size(), " bytes");
            pictures_.Store(id, {});
            continue;
        }
        auto request = engine::web::webClient().getImage(*address, PictureOptions());
        co_await engine::done(request);
        pictures_.Store(id, PictureOf(*request, "a player"));
    }
    if (picturesReady) picturesReady();
}

engine::render::Sprite SdkFacebookImplementation::GetUsersPicture(const std::string& facebookId) const {
    return pictures_.Get(facebookId);
}

void SdkFacebookImplementation::Feed(const FeedStory& story, std::function<void(bool)> callback) {
    Network().postToFeed(story.post, [callback = std::move(callback)](const SocialResponse& answer) {
        if (callback) callback(answer.error.empty());
    });
}

void SdkFacebookImplementation::InviteFriend(const InvitableFriend& invitable, InviteAnswer callback) {
    engine::services::AppRequest request;
    request.message = Translation("invite_friend_text");
    request.recipients = {invitable.Id()};
    request.title = Translation("invite_friend_title");
    Network().sendAppRequest(request, [name = invitable.Name(), callback = std::move(callback)](const SocialResponse& answer) {
        if (!callback) return;
        const auto& result = answer.result;
        if (result.is_object() && result.contains("request") && result.contains("to")) {
            const auto& to = result["to"];
            const std::string recipient = to.is_array() && !to.empty() && to[0].is_string() ? to[0].get<std::string>() : "";
            callback(true, recipient, name);
        } else {
            callback(false, "", name);
        }
    });
}

void SdkFacebookImplementation::LogEvent(const std::string& eventName, const engine::codec::Json& parameters) {
    Network().logAppEvent(eventName, parameters);
}

void SdkFacebookImplementation::Logout() {
    if (!isInitialized_) return;
    Network().logout();
    ++loginSerial_;
    areInvitablePicturesReady_ = true;
    meApiCallIsCompleted_ = myPictureApiCallIsCompleted_ = loginHasBeenCalled_ = false;
    getFriendsCallCompleted_ = getInvitableFriendsCallCompleted_ = false;
    country_.clear();
    gender_.clear();
    friendsById_.clear();
    pictures_.Clear();
    invitableFriends_.clear();
}
