#pragma once

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "LocalBackEnd.h"
#include "game/online/QxSocialApiManager.h"

namespace testing_support {

// Logins of the game's back-end manager against a local server, as several players taking
// turns; the answers are waited for in real time.
class BackEndLogins {
public:
    using LoginData = QxSocialApiUtils::LoginData;

    BackEndLogins(QxSocialApiManager& social, std::function<void()> step) : social_(social), step_(std::move(step)) {}

    bool WaitFor(const std::function<bool()>& condition) const { return StepInRealTimeUntil(step_, condition); }
    // A new guest, logged in.
    LoginData NewGuest() {
        LoginData::ClearPlayerPrefsGuest();
        social_.LoginAsGuest();
        EXPECT_TRUE(WaitFor([&] { return social_.IsLoggedIn(); }));
        return social_.SessionLoginData();
    }
    // The guest of an earlier start logs in again.
    void Become(const LoginData& guest) {
        guest.SaveGuestToPlayerPrefs();
        social_.LoginAsGuest();
        EXPECT_TRUE(WaitFor([&] { return social_.IsLoggedIn() && social_.SessionLoginData().Id() == guest.Id(); }));
    }
    // A login with the social network's token.
    LoginData NetworkLogin(const std::string& token) {
        social_.Logout();
        QxSocialApiManager* social = &social_;
        social_.CallbacksHandler()->loginSuccessCallback.Set([social](const LoginData& login) { social->OnLoginSuccess(login); });
        social_.Implementation()->Login(social_.apiKey, QxSocialApiUtils::LoginType::Facebook, token);
        EXPECT_TRUE(WaitFor([&] { return social_.IsLoggedIn(); }));
        return social_.SessionLoginData();
    }

private:
    QxSocialApiManager& social_;
    std::function<void()> step_;
};

}  // namespace testing_support
