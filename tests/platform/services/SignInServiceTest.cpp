/*
 * Checks the local sign-in service with no account and with a scripted one; in both cases the
 * requests answer through callbacks when poll runs.
 */
#include <gtest/gtest.h>

#include "platform/services/LocalSignInService.h"

namespace engine::services {
namespace {

TEST(LocalSignInService, RefusesLoginAndAnswersEmptyWithoutAnAccount) {
    LocalSignInService service;
    std::optional<bool> loggedIn;
    // Starts out valid, so the checks below pass only if the callback ran and overwrote it.
    SignInToken token{"stale", true};
    std::optional<PictureUrls> urls;
    service.login([&](bool ok) { loggedIn = ok; });
    service.requestAccessToken("a@example.com", [&](const SignInToken& t) { token = t; });
    service.requestPictureUrls({"1"}, [&](const PictureUrls& u) { urls = u; });
    // Tests that the optional is empty, not that it holds false. The comparison after poll needs a
    // stored false, so it also proves that the callback ran.
    EXPECT_FALSE(loggedIn);
    service.poll();
    EXPECT_EQ(loggedIn, false);
    EXPECT_FALSE(token.valid);
    EXPECT_TRUE(token.token.empty());
    ASSERT_TRUE(urls);
    EXPECT_TRUE(urls->empty());
}

TEST(LocalSignInService, ScriptedAccountLogsInWithAValidToken) {
    LocalSignInService service;
    service.setAccount({{"Ann", "http://photo", "http://profile", "ann@example.com"}, "secret"});
    bool loggedIn = false;
    SignInUser user;
    SignInToken token;
    PictureUrls urls;
    service.login([&](bool ok) { loggedIn = ok; });
    service.requestUserData([&](const SignInUser& u) { user = u; });
    service.requestAccessToken("ann@example.com", [&](const SignInToken& t) { token = t; });
    // Each id asked for gets the scripted account's own picture address.
    service.requestPictureUrls({"7", "8"}, [&](const PictureUrls& u) { urls = u; });
    // A single poll answers all four requests, including those made before the login was answered.
    service.poll();
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(user.name, "Ann");
    EXPECT_TRUE(token.valid);
    EXPECT_EQ(token.token, "secret");
    EXPECT_EQ(urls, (PictureUrls{{"7", "http://photo"}, {"8", "http://photo"}}));
}

}  // namespace
}  // namespace engine::services
