/*
 * Declares an engine component that answers questions about the social network mostly from its own
 * fields, while private handlers and routines take in the network's answers. The getters defined
 * inline here only read those fields and start no request. Until something fills the fields, they
 * return empty strings, an empty friends map or a default sprite, so a caller can't tell "not yet
 * arrived" from "not given" by the value alone. Pictures of other players sit in a separate
 * bounded cache, apart from the player's own picture and the list of invitable friends.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/online/FacebookImplementation.h"
#include "game/online/SocialPictureCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine::services {
// A forward declaration is enough because the answers appear here only as const references in the
// handlers' parameters. A member or inline code that uses the type's contents would need its full
// definition.
struct SocialResponse;
}

// The social network through the platform's social-network service: login, the player's profile,
// picture and friends, invitable friends with their pictures, a bounded cache of other players'
// pictures, feed stories, invites and app events. Lives on the manager's object.
class SdkFacebookImplementation : public engine::Component, public FacebookImplementation {
public:
    static constexpr int pictureResolution = 58;  // edge of the pictures asked for
    // A 58-pixel picture is 0.12 units across, the size of the UI's avatars.
    static constexpr float kPicturePixelsPerUnit = 480;

    bool IsInitialized() const override { return isInitialized_; }
    bool IsLoggedIn() const override;
    std::string UserId() const override;
    std::string AccessToken() const override;
    std::string Country() const override { return country_; }
    std::string Gender() const override { return gender_; }
    // Year-month-day when the network gave month/day/year.
    std::string Birthday() const override { return birthday_; }
    std::string Name() const override { return name_; }
    std::string MeAndFriendsIdsCommaSeparated() const override;
    engine::render::Sprite UserPicture() const override { return userPicture_; }
    // Returns a copy of the whole map, so a caller may keep it, but it won't follow later changes.
    // For a single id UserIsFriend is cheaper, as it looks into the map in place.
    std::map<std::string, std::string> FriendsDictionary() const override { return friendsById_; }
    bool AreInvitablePicturesReady() const override { return areInvitablePicturesReady_; }

    void InitFb(const std::string& appId, Callback initWithSuccessfulLogin, Callback initWithoutLogin) override;
    void Login(const std::string& permission, Callback success, Callback fail, Callback error) override;
    void GetFriends() override;
    void Feed(const FeedStory& story, std::function<void(bool)> callback) override;
    void Logout() override;
    void DownloadPictures(const std::vector<std::string>& userIds, Callback picturesReady) override;
    engine::render::Sprite GetUsersPicture(const std::string& facebookId) const override;
    // Empties only the cache of requested players' pictures. The player's own picture and the
    // invitable friends are held in other fields and stay.
    void ClearPictures() override { pictures_.Clear(); }
    bool UserIsFriend(const std::string& userId) const override { return friendsById_.contains(userId); }
    void RequestInvitableFriends(FriendsReady invitableFriendsReady) override;
    void InviteFriend(const InvitableFriend& invitable, InviteAnswer callback) override;
    void LogEvent(const std::string& eventName, const engine::codec::Json& parameters) override;

    // A read-only view of the live cache, not a snapshot: its contents change with later stores
    // and clears, and the reference is valid only as long as this component.
    const SocialPictureCache& Pictures() const { return pictures_; }

private:
    void OnInitialized();
    void OnLoginSuccess();
    void FailLogin();
    void DropCallbacks();
    void OnProfile(const engine::services::SocialResponse& answer);
    void OnFriends(const engine::services::SocialResponse& answer);
    void OnInvitableFriends(const engine::services::SocialResponse& answer);
    engine::Routine WaitForLoginAnswers();
    // The address is passed by value, as are the id list and callbacks of the routines below, so a
    // routine that runs on over several frames holds its own copies and doesn't depend on the
    // caller's variables.
    engine::Routine DownloadOwnPicture(std::string address);
    engine::Routine DownloadInvitablePictures();
    engine::Routine DownloadRequestedPictures(std::vector<std::string> ids, Callback picturesReady);
    engine::Routine WaitForInvitableFriends(FriendsReady ready);

    bool meApiCallIsCompleted_ = false;
    bool myPictureApiCallIsCompleted_ = false;
    bool loginHasBeenCalled_ = false;
    bool getFriendsCallCompleted_ = false;
    bool getInvitableFriendsCallCompleted_ = false;
    std::string country_, gender_, birthday_, name_;
    Callback facebookLoginSuccessCallback_, facebookLoginFailCallback_, loginErrorCallback_;
    std::map<std::string, std::string> friendsById_;
    // At 4 bytes per pixel, a 58 by 58 picture takes 13,456 bytes, so 100 of them need about 1.3
    // MB. Pictures of the requested size therefore meet the cache's count bound well before its 4
    // MiB byte bound.
    SocialPictureCache pictures_;
    engine::render::Sprite userPicture_;
    bool isInitialized_ = false;
    std::vector<InvitableFriend> invitableFriends_;
    // Starts true, so before any invitable pictures are requested, a page that waits for them
    // isn't held up.
    bool areInvitablePicturesReady_ = true;
    int loginSerial_ = 0;  // answers of an earlier login are dropped
};
