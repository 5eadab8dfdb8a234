/*
 * Answers sign-in requests inside the call itself with fixed values, through the callbacks
 * container set beforehand; without a container or the matching callback there is no answer.
 */
#include "game/online/EditorGooglePlusImplementation.h"

void EditorGooglePlusImplementation::Login() {
    if (callbacks_ && callbacks_->onLoginCompleted) callbacks_->onLoginCompleted(true);
}

void EditorGooglePlusImplementation::RequestUserData() {
    if (callbacks_ && callbacks_->onUserDataRequestCompleted)
        callbacks_->onUserDataRequestCompleted({kName, kPictureUrl, kProfileUrl, kEmail});
}

void EditorGooglePlusImplementation::RequestAccessToken(const std::string&) {
    if (callbacks_ && callbacks_->onAccessTokenRequestCompleted) callbacks_->onAccessTokenRequestCompleted(kToken, false);
}

void EditorGooglePlusImplementation::RequestOtherUsersPicureUrl(const std::vector<std::string>& idsList) {
    if (!callbacks_ || !callbacks_->onOtherUsersPicureUrlRequestCompleted) return;
    GooglePlusPictureUrls urls;
    // One pair for each id, in the order asked and with repeats kept; no ids give an empty answer.
    for (const auto& id : idsList) urls.emplace_back(id, kPictureUrl);
    callbacks_->onOtherUsersPicureUrlRequestCompleted(urls);
}
