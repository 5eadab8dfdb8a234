#pragma once

#include <string>

#include "game/online/GooglePlusImplementation.h"
#include "platform/engine/Component.h"

// The second sign-in through the phone's native bindings: each request is a static call of the
// bindings class, and the answers come back as messages to this component's object, each with
// one text (a boolean word, or a JSON object). An answer in another shape gives no callback.
class JavaNativeGooglePlusImplementation : public engine::Component, public GooglePlusImplementation {
public:
    static constexpr const char* bindingsClass = "com.tavrix.durvant.GooglePlusBindings";
    static constexpr const char* loginRequestMethod = "OnGooglePlusLoginButtonPressed";
    static constexpr const char* userDataRequestMethod = "RequestUserData";
    static constexpr const char* accessTokenRequestMethod = "GetGooglePlusAccessToken";
    static constexpr const char* otherUsersPictureUrlsRequest = "RequestUsersPictures";
    static constexpr const char* jsonName = "name";
    static constexpr const char* jsonPictureUrl = "pictureUrl";
    static constexpr const char* jsonProfileUrl = "profileUrl";
    static constexpr const char* jsonEmail = "email";
    static constexpr const char* jsonPicureUrlsById = "picureUrlsById";
    static constexpr const char* jsonUserId = "userId";
    static constexpr const char* jsonAccessToken = "accessToken";
    static constexpr const char* jsonIsValid = "isValid";

    static void describe(auto& c) {
        c.message("OnGooglePlusLoginCompleted", &JavaNativeGooglePlusImplementation::OnGooglePlusLoginCompleted);
        c.message("OnGooglePlusUserDataAvailable", &JavaNativeGooglePlusImplementation::OnGooglePlusUserDataAvailable);
        c.message("OnGooglePlusAccessTokenAvailable",
                  &JavaNativeGooglePlusImplementation::OnGooglePlusAccessTokenAvailable);
        c.message("OnGooglePlusUsersPicturesAvailable",
                  &JavaNativeGooglePlusImplementation::OnGooglePlusUsersPicturesAvailable);
    }

    void SetCallbacksContainer(Callbacks container) override { callbacksContainer = std::move(container); }
    void Login() override;
    void RequestUserData() override;
    void RequestAccessToken(const std::string& userEmail) override;
    void RequestOtherUsersPicureUrl(const std::vector<std::string>& idsList) override;

    // The native side's answers.
    void OnGooglePlusLoginCompleted(const std::string& text);
    void OnGooglePlusUserDataAvailable(const std::string& text);
    void OnGooglePlusAccessTokenAvailable(const std::string& text);
    void OnGooglePlusUsersPicturesAvailable(const std::string& text);

private:
    Callbacks callbacksContainer;
};
