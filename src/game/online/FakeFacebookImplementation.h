#pragma once

#include "game/online/FacebookImplementation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// An offline social network: a logged-in player of whom nothing is known. Everything answers at
// once, but an invite, which succeeds 0.5 s (game time) later.
class FakeFacebookImplementation : public engine::Component, public FacebookImplementation {
public:
    static constexpr double kInviteDelay = 0.5;

    bool IsInitialized() const override { return true; }
    bool IsLoggedIn() const override { return true; }
    std::string UserId() const override { return {}; }
    std::string AccessToken() const override { return {}; }
    std::string Country() const override { return {}; }
    std::string Gender() const override { return {}; }
    std::string Birthday() const override { return {}; }
    std::string Name() const override { return {}; }
    std::string MeAndFriendsIdsCommaSeparated() const override { return {}; }
    engine::render::Sprite UserPicture() const override { return {}; }
    std::map<std::string, std::string> FriendsDictionary() const override { return {}; }
    bool AreInvitablePicturesReady() const override { return true; }

    // Reports an initialisation without a login, although IsLoggedIn reads true.
    void InitFb(const std::string&, Callback, Callback initWithoutLogin) override {
        if (initWithoutLogin) initWithoutLogin();
    }
    void Login(const std::string&, Callback success, Callback, Callback) override {
        if (success) success();
    }
    void GetFriends() override {}
    void Feed(const FeedStory&, std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    void Logout() override {}
    void DownloadPictures(const std::vector<std::string>&, Callback picturesReady) override {
        if (picturesReady) picturesReady();
    }
    engine::render::Sprite GetUsersPicture(const std::string&) const override { return {}; }
    void ClearPictures() override {}
    bool UserIsFriend(const std::string&) const override { return false; }
    // Three friends without pictures.
    void RequestInvitableFriends(FriendsReady invitableFriendsReady) override;
    // Succeeds with the friend's name where the recipient id goes and no name.
    void InviteFriend(const InvitableFriend& invitable, InviteAnswer callback) override;
    void LogEvent(const std::string&, const engine::codec::Json&) override {}
};
