/*
 * Turns each request straight into its matching callback, checking both the container and the
 * single slot first because either may be unset.
 */
#include "game/online/VoidGooglePlusImplementation.h"

// The callback runs before Login returns, so a caller must have its own state ready before it
// calls.
void VoidGooglePlusImplementation::Login() {
    if (callbacks_ && callbacks_->onLoginCompleted) callbacks_->onLoginCompleted(false);
}

void VoidGooglePlusImplementation::RequestUserData() {
    if (callbacks_ && callbacks_->onUserDataRequestCompleted) callbacks_->onUserDataRequestCompleted({"", "", "", ""});
}

void VoidGooglePlusImplementation::RequestAccessToken(const std::string&) {
    if (callbacks_ && callbacks_->onAccessTokenRequestCompleted) callbacks_->onAccessTokenRequestCompleted("", false);
}

void VoidGooglePlusImplementation::RequestOtherUsersPicureUrl(const std::vector<std::string>&) {
    if (callbacks_ && callbacks_->onOtherUsersPicureUrlRequestCompleted) callbacks_->onOtherUsersPicureUrlRequestCompleted({});
}
