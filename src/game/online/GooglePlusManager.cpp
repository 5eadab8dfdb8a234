/*
 * Runs the sign-in as a chain of requests to the implementation and fetches pictures over the web.
 * Each request stores its caller's callback and marks itself pending; the matching On... method
 * drops an answer that has no mark, stores the result and then triggers the callback, which starts
 * the next step. The chain ends in OnLoginChainDone, which decides the outcome, and FinalizeLogin,
 * which publishes it. Other users' pictures can be requested only after that.
 */
#include "game/online/GooglePlusManager.h"

#include <utility>

#include "core/Asserts.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/JavaNativeGooglePlusImplementation.h"
#include "game/online/LocalGooglePlusBindings.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalNativeBridge.h"
#include "platform/web/CurrentWebClient.h"

namespace {

// Shared by both kinds of picture download: at most 1 MiB of body and 15 seconds in total for each
// request.
engine::web::RequestOptions PictureOptions() {
    engine::web::RequestOptions options;
    options.maxBodySize = 1024 * 1024;
    options.totalTimeout = std::chrono::seconds(15);
    return options;
}

}  // namespace

void GooglePlusManager::awake() {
    QRT::Core::Asserts::Assert(instance == nullptr, "a second GooglePlusManager");
    instance = this;
    engine::keepAcrossLoads(gameObject());
    implementation = &gameObject().addComponent<JavaNativeGooglePlusImplementation>();
    auto callbacks = std::make_shared<GooglePlusImplementationCallbacksContainer>();
    // The four slots hold this reference instead of a plain pointer, because the implementation
    // shares the container and may answer when the manager is gone; get() then gives null and the
    // answer is dropped.
    engine::Ref<GooglePlusManager> self = this;
    callbacks->onLoginCompleted = [self](bool loggedIn) {
        if (GooglePlusManager* manager = self.get()) manager->OnLoginCompleted(loggedIn);
    };
    callbacks->onUserDataRequestCompleted = [self](const GooglePlusUser& answer) {
        if (GooglePlusManager* manager = self.get()) manager->OnUserDataRequestCompleted(answer);
    };
    callbacks->onAccessTokenRequestCompleted = [self](const std::string& token, bool valid) {
        if (GooglePlusManager* manager = self.get()) manager->OnAccessTokenRequestCompleted(token, valid);
    };
    callbacks->onOtherUsersPicureUrlRequestCompleted = [self](const GooglePlusPictureUrls& pictures) {
        if (GooglePlusManager* manager = self.get()) manager->OnOtherUsersPicureUrlRequestCompleted(pictures);
    };
    implementation->SetCallbacksContainer(std::move(callbacks));
    // Without a phone the platform's sign-in service plays the bindings' native side.
    if (auto* local = dynamic_cast<engine::services::LocalNativeBridge*>(&engine::services::nativeBridge()))
        LocalGooglePlusBindings::Install(*local, gameObject().name());
}

void GooglePlusManager::onDestroy() {
    QRT::Core::Asserts::Assert(instance == this, "GooglePlusManager: not the instance");
    // Cleared only when it points here, so destroying one manager does not wipe out another's
    // registration.
    if (instance == this) instance = nullptr;
}

void GooglePlusManager::TriggerCallback(Callback callback, bool outcome) {
    if (callback) callback(outcome);
}

void GooglePlusManager::Login(Callback callback) {
    managerCallbacks.loginCallback = std::move(callback);
    // Marked before the request goes out: an answer arriving inside the implementation's Login
    // would otherwise be ignored as unasked. The other requests keep the same order.
    loginPending = true;
    implementation->Login();
}

void GooglePlusManager::RequestOtherUsersPicure(std::vector<std::string> idsList, Callback callback) {
    if (!isLoggedIn) {
        TriggerCallback(callback, false);
        return;
    }
    managerCallbacks.otherUsersPicureUrlRequestCallback = std::move(callback);
    // A count and not a flag, so overlapping requests each get their answer accepted: two requests
    // make it 2, and the answers bring it to 1 and then 0.
    ++pictureUrlRequestsPending;
    implementation->RequestOtherUsersPicureUrl(idsList);
}

void GooglePlusManager::OnLoginCompleted(bool loggedInSuccessfully) {
    if (!loginPending) {
        engine::logWarning("GooglePlusManager: a login nobody asked for is ignored");
        return;
    }
    loginPending = false;
    // The chain runs even after a failed login; the result is carried along and judged at the end.
    // The order matters: the token request needs the e-mail address and the picture step the photo
    // address, both of which come with the user data.
    RequestUserData([this, loggedInSuccessfully](bool userData) {
        RequestAccessToken([this, loggedInSuccessfully, userData](bool tokenValid) {
            RequestUserPicture([this, loggedInSuccessfully, userData, tokenValid](bool picture) {
                OnLoginChainDone(loggedInSuccessfully, userData, tokenValid, picture);
            });
        });
    });
}

void GooglePlusManager::RequestUserData(Callback callback) {
    managerCallbacks.userDataRequestCallback = std::move(callback);
    userDataPending = true;
    implementation->RequestUserData();
}

void GooglePlusManager::OnUserDataRequestCompleted(const GooglePlusUser& answer) {
    // The mark is read and cleared in one step, before the callback runs. A repeated answer is
    // therefore dropped, while a new request made from the callback keeps its own mark.
    if (!std::exchange(userDataPending, false)) {
        engine::logWarning("GooglePlusManager: user data nobody asked for is ignored");
        return;
    }
    // Stored before the callback, since the next step of the chain reads the e-mail address from
    // it.
    user = answer;
    TriggerCallback(managerCallbacks.userDataRequestCallback, true);
}

void GooglePlusManager::RequestAccessToken(Callback callback) {
    managerCallbacks.accessTokenRequestCallback = std::move(callback);
    accessTokenPending = true;
    implementation->RequestAccessToken(user.Email());
}

void GooglePlusManager::OnAccessTokenRequestCompleted(const std::string& token, bool accessTokenIsValid) {
    if (!std::exchange(accessTokenPending, false)) {
        engine::logWarning("GooglePlusManager: a token nobody asked for is ignored");
        return;
    }
    // Kept even when invalid; validity travels on as the outcome, and OnLoginChainDone passes the
    // token to the back end only if that was true.
    accessToken = token;
    TriggerCallback(managerCallbacks.accessTokenRequestCallback, accessTokenIsValid);
}

void GooglePlusManager::RequestUserPicture(Callback callback) {
    // This text in place of an address means there is no picture to fetch, so the step reports
    // false at once and the chain goes on.
    if (user.PhotoUrl() == "n/a") {
        TriggerCallback(callback, false);
        return;
    }
    managerCallbacks.userPictureRequestCallback = std::move(callback);
    startRoutine(DownloadUserPicture(user.PhotoUrl()), "DownloadUserPicture");
}

engine::Routine GooglePlusManager::DownloadUserPicture(std::string address) {
    auto request = engine::web::webClient().getImage(std::move(address), PictureOptions());
    co_await engine::done(request);
    // An answer without an error but also without an image counts as not arrived. On failure the
    // previous userPicture stays in place.
    const bool arrived = request->error().empty() && request->image();
    if (arrived)
        userPicture = engine::render::Sprite::of(std::make_shared<engine::render::Texture>(*request->image()));
    else
        engine::logWarning("GooglePlusManager: the user's picture did not come: ", engine::clipForLog(request->error()));
    TriggerCallback(managerCallbacks.userPictureRequestCallback, arrived);
}

void GooglePlusManager::OnLoginChainDone(bool loggedIn, bool userData, bool tokenValid, bool picture) {
    // The picture is left out on purpose of the outcome: with login, data and token true but
    // picture false, the sign-in still succeeds and only the picture notice is skipped.
    const bool allPassed = loggedIn && userData && tokenValid;
    if (allPassed) {
        if (picture)
            if (DurvantQxSocialApiData* data = DurvantQxSocialApiData::Instance()) data->OnGooglePlusPictureAvailable();
        if (QxSocialApiManager* backEnd = QxSocialApiManager::Instance()) backEnd->LoginWithGoogle(accessToken);
    }
    engine::logInfo("GooglePlusManager: the sign-in ", allPassed ? "succeeded" : "failed");
    FinalizeLogin(allPassed);
}

void GooglePlusManager::FinalizeLogin(bool loggedInSuccessfully) {
    // Set before the callback, so that the caller can request other users' pictures from inside
    // it. A failed repeat login also resets an earlier success to false.
    isLoggedIn = loggedInSuccessfully;
    TriggerCallback(managerCallbacks.loginCallback, isLoggedIn);
}

void GooglePlusManager::OnOtherUsersPicureUrlRequestCompleted(const GooglePlusPictureUrls& pictures) {
    if (pictureUrlRequestsPending == 0) {
        engine::logWarning("GooglePlusManager: pictures nobody asked for are ignored");
        return;
    }
    --pictureUrlRequestsPending;
    startRoutine(DownloadOtherUsersPictures(pictures), "DownloadOtherUsersPictures");
}

// Takes the list by value, because the routine outlives the answer it came from. Downloads run one
// after another, so three addresses that all time out can take about 45 seconds.
engine::Routine GooglePlusManager::DownloadOtherUsersPictures(GooglePlusPictureUrls pictures) {
    for (const auto& [id, address] : pictures) {
        engine::logDebug("GooglePlusManager: requesting a user's picture");
        auto request = engine::web::webClient().getImage(address, PictureOptions());
        co_await engine::done(request);
        engine::render::Sprite picture;
        if (!request->error().empty())
            engine::logWarning("GooglePlusManager: a user's picture did not come: ", engine::clipForLog(request->error()));
        else if (request->image())
            picture = engine::render::Sprite::of(std::make_shared<engine::render::Texture>(*request->image()));
        // Also reached after a failed download, when the picture is still the empty sprite, so
        // every listed id is passed to the cache.
        otherUsersPicturesByUserId.Store(id, std::move(picture));
    }
    // Tells whether the service listed any addresses, not whether the downloads worked: one
    // address that failed still gives true, an empty list gives false.
    TriggerCallback(managerCallbacks.otherUsersPicureUrlRequestCallback, !pictures.empty());
}
